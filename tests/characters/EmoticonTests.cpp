/*
 * Builds an emotion sign with a talk bubble under it and checks what each call makes visible. An
 * emotion name picks a material for the sign's renderer, while a talk line opens the bubble and
 * fills its texts. The two paths are tested apart, the second on a sign without a renderer.
 */
#include "PeopleScene.h"

#include "characters/Emoticon.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshFilter.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TextMesh.h"

#include <gtest/gtest.h>

namespace bw::test {

namespace {

struct Sign {
    Emoticon* emoticon = nullptr;
    // Stays null when the sign is built without a renderer.
    MeshRenderer* renderer = nullptr;
    SceneObject* bubble = nullptr;
    TextMesh* front = nullptr;
    TextMesh* back = nullptr;
};

Sign AddSign(PeopleScene& scene, bool withRenderer) {
    Sign sign;
    SceneObject& above = scene.Create("EmotionSign");
    if (withRenderer) {
        above.AddComponent<MeshFilter>();
        sign.renderer = &above.AddComponent<MeshRenderer>();
    }
    // The bubble and its texts come before the Emoticon because its fields refer to them.
    sign.bubble = &scene.Create("TalkBubble", &above);
    sign.front = &scene.Create("TalkFront", sign.bubble).AddComponent<TextMesh>();
    sign.back = &scene.Create("TalkBack", sign.bubble).AddComponent<TextMesh>();
    sign.emoticon = &above.AddComponent<Emoticon>();
    sign.emoticon->Materials = {"Gold", "Screen"};
    sign.emoticon->TalkBubble = *sign.bubble;
    sign.emoticon->TalkTexts = {*sign.front, *sign.back};
    sign.emoticon->OnCreate();  // the materials are scene data: read them again now they are set
    return sign;
}

TEST(Emoticon, TheSignIsHiddenUntilAnEmotionAndWearsTheMaterialOfThatExactName) {
    PeopleScene scene;
    Sign sign = AddSign(scene, true);
    scene.Step();
    EXPECT_FALSE(sign.renderer->Enabled());
    EXPECT_FALSE(sign.bubble->ActiveSelf());

    sign.emoticon->ChangeEmotion("Screen");
    EXPECT_TRUE(sign.renderer->Enabled());
    ASSERT_NE(sign.renderer->SharedMaterial(), nullptr);
    EXPECT_EQ(sign.renderer->SharedMaterial()->Name(), "Screen");

    // An unknown name does not keep the previous material: the renderer stays on with none at all.
    sign.emoticon->ChangeEmotion("screen");  // names match exactly
    EXPECT_TRUE(sign.renderer->Enabled());
    EXPECT_EQ(sign.renderer->SharedMaterial(), nullptr);
}

TEST(Emoticon, TalkTextShowsTheBubbleWithTheLineOnEveryText) {
    PeopleScene scene;
    Sign sign = AddSign(scene, false);
    scene.Step();
    // Has to return without touching the missing renderer, and must not stop the talk line that
    // follows.
    sign.emoticon->ChangeEmotion("Gold");  // no renderer: ignored
    sign.emoticon->ChangeTalkText("Meow!");
    EXPECT_TRUE(sign.bubble->ActiveSelf());
    EXPECT_EQ(sign.front->Text, "Meow!");
    EXPECT_EQ(sign.back->Text, "Meow!");
}

}  // namespace

}  // namespace bw::test
