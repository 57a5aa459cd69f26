/*
 * Builds run-time descriptions of component classes from C++ member pointers, so that fields can
 * be read and written and operations called by name. A class's Describe fills a ClassInfo: Field
 * pairs a name with the static TypeDesc from TypeOf and a lambda that finds the member in its
 * owner, and Operation wraps a method in a call that converts the argument first.
 * ComponentRegistry runs Describe once per registered type and keeps the result. Untyped pointers
 * pass between these parts, so an address from a FieldInfo may only be used with that field's own
 * TypeDesc.
 */
#pragma once

#include "platform/core/CallArg.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace bw {

// Component is only declared here, yet the casts in ClassInfo need its full definition, so code
// that describes a class must have seen it.
class Component;
class SceneObject;
struct CallBinding;

// ---- Value types a field can hold -------------------------------------------------------------------------------

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Enum,
    Vec2,
    Vec3,
    Vec4,
    Quat,
    ObjectRef,
    ComponentRef,
    Binding,
    Record,
    Array
};

// Neither names nor values are checked for duplicates: both lookups return the first match in list
// order.
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const std::string* NameOf(int value) const;
    // Leaves `out` untouched when it returns false.
    bool ValueOf(std::string_view valueName, int& out) const;
};

struct FieldInfo;

// Describes one value type. One static instance per C++ type, built by TypeOf<T>().
struct TypeDesc {
    // Decides which of the pointers below are set. The rest stay null, so look at the kind before
    // calling through one.
    FieldKind kind = FieldKind::Int;
    std::string name;                // for error texts: "int", "vec3", "ref to Interaction", "array of float"
    int minValue = 0, maxValue = 0;  // Int: the range the storage type can hold
    bool wide = false;               // Float: stored as double (writers then keep every digit)
    // Int and Float: reads and writes through the storage type, whatever its size (int8_t.. long, float, double).
    long long (*getInt)(const void*) = nullptr;
    void (*setInt)(void*, long long) = nullptr;
    double (*getFloat)(const void*) = nullptr;
    void (*setFloat)(void*, double) = nullptr;
    const EnumInfo* enumInfo = nullptr;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    const std::vector<FieldInfo>* recordFields = nullptr;  // Record
    const void* recordDefault = nullptr;                   // Record: a default-made value, for writers
    const TypeDesc* element = nullptr;                     // Array
    size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, size_t) = nullptr;
    // The index is not checked, and the returned pointer goes stale when arrayResize makes the
    // vector reallocate.
    void* (*arrayAt)(void*, size_t) = nullptr;
    bool (*acceptsComponent)(const Component*) = nullptr;  // ComponentRef: is this component of the field's type?
    void (*setRef)(void*, Object*) = nullptr;              // ObjectRef / ComponentRef
    Object* (*getRef)(const void*) = nullptr;
};

// A named field: its type and how to find it inside its owner (a component or a record).
struct FieldInfo {
    std::string name;
    const TypeDesc* type = nullptr;
    // For a component's field, `owner` must be a Component pointer turned into void*; for a
    // record's field it is the record itself. The lambdas cast back along exactly that path.
    std::function<void*(void* owner)> address;
};

template <class T> const TypeDesc& TypeOf();

// ---- Operations ---------------------------------------------------------------------------------------------------

enum class ArgKind { None, Bool, Int, Float, String, Value };

struct OperationInfo {
    std::string name;
    // Serves to describe the expected argument, as in warnings; `call` does its own check and does
    // not read it.
    ArgKind arg = ArgKind::None;
    // Calls the operation on `target`. Returns false (and does not call) when the argument does not fit.
    std::function<bool(Component& target, const CallArg& arg)> call;
};

const char* ArgKindName(ArgKind kind);

namespace detail {
// Decay strips const and references, so a `const std::string&` parameter counts as String. Numbers
// must be exactly int or float: a double, a short or an enum ends as Value, and ArgTo then fills
// it only from a std::any holding that very type.
template <class P> constexpr ArgKind ArgKindOf() {
    using D = std::decay_t<P>;
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        return ArgKind::Value;
}

// Converts a call argument to the parameter type; ints widen to floats, nothing else converts.
template <class P> bool ArgTo(const CallArg& arg, std::decay_t<P>& out) {
    using D = std::decay_t<P>;
    // An int 3 reaches a float parameter as 3.0, but a float 3.0 is refused by an int parameter in
    // the next branch.
    if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&arg)) {
            out = *f;
            return true;
        }
        if (auto* i = std::get_if<int>(&arg)) {
            // Whole numbers beyond 2^24 may be rounded: 16777217 arrives as 16777216.
            out = static_cast<float>(*i);
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<D, bool> || std::is_same_v<D, int> || std::is_same_v<D, std::string>) {
        // Only the variant's own alternative counts, so an int wrapped in std::any does not fit an
        // int parameter.
        if (auto* v = std::get_if<D>(&arg)) {
            out = *v;
            return true;
        }
        return false;
    } else if constexpr (std::is_same_v<D, std::string_view>) {
        if (auto* v = std::get_if<std::string>(&arg)) {
            // The view points into the string held by `arg`, so a method that keeps the text past
            // the call has to copy it.
            out = *v;
            return true;
        }
        return false;
    } else {
        if (auto* a = std::get_if<std::any>(&arg)) {
            // The pointer form of any_cast gives null on a mismatch instead of throwing. The type
            // must match exactly; a pointer to a derived class does not fit a pointer to its base.
            if (auto* v = std::any_cast<D>(a)) {
                out = *v;
                return true;
            }
        }
        return false;
    }
}
}  // namespace detail

// ---- Class descriptions -------------------------------------------------------------------------------------------

// What the engine knows of a component class: its name, how to make one, its fields and its operations.
class ClassInfoBase {
  public:
    // Virtual because the registry destroys each ClassInfo<T> through a pointer to this base.
    virtual ~ClassInfoBase() = default;

    const std::string& Name() const { return mName; }
    const std::vector<FieldInfo>& Fields() const { return mFields; }
    const FieldInfo* FindField(std::string_view name) const;
    // The result points into mOperations, so it holds only as long as no operation is added;
    // registered descriptions are handed out as const, which keeps it valid.
    const OperationInfo* FindOperation(std::string_view name) const;
    const std::vector<OperationInfo>& Operations() const { return mOperations; }
    // Null for a class without a factory, so check Creatable or the result.
    std::unique_ptr<Component> Create() const { return mFactory ? mFactory() : nullptr; }
    bool Creatable() const { return static_cast<bool>(mFactory); }
    bool IsA(const Component& c) const { return mIsA && mIsA(c); }

  protected:
    std::string mName;
    std::vector<FieldInfo> mFields;
    std::vector<OperationInfo> mOperations;
    // Holds positions rather than pointers, since mOperations may move its elements as it grows.
    std::unordered_map<std::string, size_t> mOperationIndex;
    std::function<std::unique_ptr<Component>()> mFactory;
    std::function<bool(const Component&)> mIsA;

    void AddOperation(OperationInfo op);
    friend class ComponentRegistry;
};

// Filled by `static void Describe(ClassInfo<T>& c)` in each component class.
template <class T> class ClassInfo : public ClassInfoBase {
  public:
    explicit ClassInfo(std::string name) {
        mName = std::move(name);
        // An abstract class, or one without a default constructor, can still be described and
        // tested with IsA; it just gets no factory.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            mFactory = [] { return T::template MakeComponent<T>(); };
        }
        // Being a dynamic_cast, this also accepts classes derived from T, which CallBinding relies
        // on when it searches by base type.
        mIsA = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }

    // Takes the fields and operations of a described base class.
    template <class B> ClassInfo& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // B is described afresh into a temporary, whether or not it is registered itself. Its
        // lambdas work unchanged on a T, because they start from the Component and cast to B.
        ClassInfo<B> base(mName);
        B::Describe(base);
        // Fields are appended without a name check, so a name described twice stays in the list
        // twice and FindField returns the first. Operations go through AddOperation, where the
        // later one wins: call Base before describing the class's own operations, or the base's
        // version replaces a redefined one.
        for (auto& f : base.mFields) mFields.push_back(f);
        for (auto& op : base.mOperations) AddOperation(op);
        return *this;
    }

    template <class V> ClassInfo& Field(std::string name, V T::*member) {
        mFields.push_back(FieldInfo{std::move(name), &TypeOf<V>(), [member](void* owner) -> void* {
                                        // The cast goes through Component because that is what the
                                        // void* was made from. Casting straight to T would give a
                                        // wrong address where Component does not lie at the start
                                        // of T.
                                        return &(static_cast<T*>(static_cast<Component*>(owner))->*member);
                                    }});
        return *this;
    }

    // Const methods do not match this signature. A method's return value is dropped, so a method
    // returning false still counts as a successful call.
    template <class R, class... P> ClassInfo& Operation(std::string name, R (T::*method)(P...)) {
        static_assert(sizeof...(P) <= 1, "operations take at most one argument");
        OperationInfo op;
        op.name = std::move(name);
        if constexpr (sizeof...(P) == 0) {
            op.arg = ArgKind::None;
            // Any argument is accepted and ignored here, so the call reports success even when one
            // was passed.
            op.call = [method](Component& target, const CallArg&) {
                (static_cast<T&>(target).*method)();
                return true;
            };
        } else {
            using Param = std::tuple_element_t<0, std::tuple<P...>>;
            op.arg = detail::ArgKindOf<Param>();
            // The cast to T is unchecked: `target` must really be a T, which holds when the
            // operation was looked up in the target's own description.
            op.call = [method](Component& target, const CallArg& arg) {
                // Needs a parameter type that can be default-made. The method receives this local
                // copy, so changes made through a non-const reference do not reach the caller's
                // argument.
                std::decay_t<Param> value{};
                if (!detail::ArgTo<Param>(arg, value)) {
                    return false;
                }
                (static_cast<T&>(target).*method)(value);
                return true;
            };
        }
        AddOperation(std::move(op));
        return *this;
    }

    // Base reads the protected lists of a ClassInfo<B>, which is an unrelated class to
    // ClassInfo<T> without this.
    template <class> friend class ClassInfo;
};

// Filled by `static void Describe(RecordInfo<T>& r)` in a plain record type (a struct held in fields).
template <class T> class RecordInfo {
  public:
    template <class V> RecordInfo& Field(std::string name, V T::*member) {
        mFields.push_back(FieldInfo{std::move(name), &TypeOf<V>(),
                                    [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); }});
        return *this;
    }
    std::vector<FieldInfo> mFields;
};

// Every described component class by name and by C++ type.
class ComponentRegistry {
  public:
    static ComponentRegistry& Instance();

    template <class T> const ClassInfoBase& Register(std::string name) {
        // A type is described once. Registering it again, even under another name, returns the
        // first description and adds no second name.
        if (const ClassInfoBase* existing = Find(std::type_index(typeid(T)))) {
            return *existing;
        }
        auto info = std::make_unique<ClassInfo<T>>(name);
        // Filled completely before Add makes it findable, so a lookup does not see a half-made
        // description.
        T::Describe(*info);
        return Add(std::type_index(typeid(T)), std::move(info));
    }

    const ClassInfoBase* Find(std::string_view name) const;
    const ClassInfoBase* Find(std::type_index type) const;
    const ClassInfoBase* Of(const Component& component) const;

  private:
    const ClassInfoBase& Add(std::type_index type, std::unique_ptr<ClassInfoBase> info);
    // Points at descriptions owned by mByType.
    std::unordered_map<std::string, const ClassInfoBase*> mByName;
    std::unordered_map<std::type_index, std::unique_ptr<ClassInfoBase>> mByType;
};

// ---- TypeOf<T>() for every supported field type ------------------------------------------------------------------

template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type {};

template <class T> struct IsRef : std::false_type {};
template <class E> struct IsRef<Ref<E>> : std::true_type {};

template <class T, class = void> struct HasRecordDescribe : std::false_type {};
// Chosen only when T::Describe accepts a RecordInfo<T>&, so a component class, whose Describe
// takes a ClassInfo, is not mistaken for a record.
template <class T>
struct HasRecordDescribe<T, std::void_t<decltype(T::Describe(std::declval<RecordInfo<T>&>()))>> : std::true_type {};

// Enums are described by a free function found by argument lookup:
//   const EnumInfo& DescribeEnum(SearchMode);
template <class T> const TypeDesc& TypeOf() {
    // Built on the first call for each T and kept for the run, which is why FieldInfo and
    // `element` can hold plain pointers to it. A record must not contain itself, even through a
    // vector: describing it would enter this initialiser again before it has finished.
    static const TypeDesc desc = [] {
        TypeDesc d;
        // Must come before the integer branch, because bool is an integral type too.
        if constexpr (std::is_same_v<T, bool>) {
            d.kind = FieldKind::Bool;
            d.name = "bool";
        } else if constexpr (std::is_enum_v<T>) {
            d.kind = FieldKind::Enum;
            // The value T{} only selects the overload. The address of the result is kept, so
            // DescribeEnum has to return an object that lasts for the run.
            d.enumInfo = &DescribeEnum(T{});
            d.name = d.enumInfo->name;
            d.getEnum = [](const void* p) { return static_cast<int>(*static_cast<const T*>(p)); };
            d.setEnum = [](void* p, int v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) <= sizeof(int) || std::is_same_v<T, long>, "unsupported integer field");
            d.kind = FieldKind::Int;
            d.name = "int";
            // The storage range is cut to that of a 32-bit int: a uint8_t gives 0 to 255, a
            // uint32_t 0 to 2147483647.
            d.minValue = static_cast<int>(std::max<long long>(std::numeric_limits<T>::min(), INT32_MIN));
            d.maxValue = static_cast<int>(std::min<long long>(std::numeric_limits<T>::max(), INT32_MAX));
            d.getInt = [](const void* p) { return static_cast<long long>(*static_cast<const T*>(p)); };
            // Converts without a range check, so compare with minValue and maxValue first: 300
            // written to a uint8_t would be stored as 44.
            d.setInt = [](void* p, long long v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_floating_point_v<T>) {
            d.kind = FieldKind::Float;
            d.name = "float";
            d.wide = sizeof(T) > sizeof(float);
            d.getFloat = [](const void* p) { return static_cast<double>(*static_cast<const T*>(p)); };
            d.setFloat = [](void* p, double v) { *static_cast<T*>(p) = static_cast<T>(v); };
        } else if constexpr (std::is_same_v<T, std::string>) {
            d.kind = FieldKind::String;
            d.name = "string";
        } else if constexpr (std::is_same_v<T, glm::vec2>) {
            d.kind = FieldKind::Vec2;
            d.name = "vec2";
        } else if constexpr (std::is_same_v<T, glm::vec3>) {
            d.kind = FieldKind::Vec3;
            d.name = "vec3";
        } else if constexpr (std::is_same_v<T, glm::vec4>) {
            d.kind = FieldKind::Vec4;
            d.name = "vec4";
        } else if constexpr (std::is_same_v<T, glm::quat>) {
            d.kind = FieldKind::Quat;
            d.name = "rotation";
        } else if constexpr (std::is_same_v<T, CallBinding>) {
            d.kind = FieldKind::Binding;
            d.name = "call binding";
        } else if constexpr (IsRef<T>::value) {
            using Target =
                std::remove_cv_t<typename std::pointer_traits<decltype(std::declval<T>().Get())>::element_type>;
            if constexpr (std::is_same_v<Target, SceneObject>) {
                d.kind = FieldKind::ObjectRef;
                d.name = "object ref";
            } else {
                d.kind = FieldKind::ComponentRef;
                d.name = "component ref";
                d.acceptsComponent = [](const Component* c) { return dynamic_cast<const Target*>(c) != nullptr; };
            }
            // An object of another type becomes null in the dynamic_cast, so the field is given a
            // null pointer and loses its former target. Use acceptsComponent first to tell a
            // mismatch from an intended null.
            d.setRef = [](void* p, Object* o) { *static_cast<T*>(p) = T(dynamic_cast<Target*>(o)); };
            d.getRef = [](const void* p) -> Object* { return static_cast<const T*>(p)->Get(); };
        } else if constexpr (IsVector<T>::value) {
            using E = typename T::value_type;
            d.kind = FieldKind::Array;
            d.element = &TypeOf<E>();
            d.name = "array of " + d.element->name;
            d.arraySize = [](const void* p) { return static_cast<const T*>(p)->size(); };
            d.arrayResize = [](void* p, size_t n) { static_cast<T*>(p)->resize(n); };
            // Needs real elements to point at, so std::vector<bool>, whose operator[] returns a
            // proxy, cannot be a field.
            d.arrayAt = [](void* p, size_t i) -> void* { return &(*static_cast<T*>(p))[i]; };
        } else if constexpr (HasRecordDescribe<T>::value) {
            d.kind = FieldKind::Record;
            d.name = "record";
            // Static, like the default value below, because the descriptor keeps pointers to both
            // after this lambda returns.
            static RecordInfo<T> info;
            T::Describe(info);
            d.recordFields = &info.mFields;
            static const T defaults{};
            d.recordDefault = &defaults;
        } else {
            // The condition depends on T, so it fails only when an unsupported type is actually
            // used.
            static_assert(sizeof(T) == 0, "unsupported field type");
        }
        return d;
    }();
    return desc;
}

}  // namespace bw
