#pragma once

namespace bw {

// Hears the pet disturbing the object it sits on: a knock, an emote, a fire or an explosion. The people who care
// about the object implement it; they live in a library built on this one, so the kinds here reach them through
// this interface.
class EmoteListener {
  public:
    virtual void Emote() = 0;

  protected:
    ~EmoteListener() = default;
};

// Tells the first listener on `object`, if there is one. An object nobody cares about is the usual case.
template <class Owner> void TellEmoteListener(Owner& object) {
    if (EmoteListener* listener = object.template GetComponent<EmoteListener>()) listener->Emote();
}

}  // namespace bw
