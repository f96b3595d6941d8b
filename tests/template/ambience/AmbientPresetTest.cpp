/*
 * Checks ambience presets against a live engine scene. The fixture puts a camera, a sprite, a
 * renderer and two shared materials into known starting colours; a test adds ambiences, activates
 * or edits them, and compares the whole visible state with what it expects. Comparing everything
 * at once also catches writes that should not have happened. Later tests cover the editing side:
 * capturing the scene, refreshing snapshots after the material list changes, and handles that must
 * keep naming the same entry while its neighbours are removed.
 */
#include "template/ambience/AmbientPreset.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "template/ambience/AmbientRenderer.h"
#include "template/ambience/AmbientSprite.h"
#include "template/ambience/DemoAmbianceManager.h"
#include "template/ambience/RuntimeAmbient.h"
#include "tests/support/EngineTest.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Material;
using Engine::RenderSettings;
using Engine::Shader;
using ZNV::PrototypeTemplate::AmbientMaterial;
using ZNV::PrototypeTemplate::AmbientPreset;
using ZNV::PrototypeTemplate::AmbientRenderer;
using ZNV::PrototypeTemplate::AmbientSprite;
using ZNV::PrototypeTemplate::SerializedMaterial;

// The starting colours differ from one another and from Dawn and Night, so a comparison shows both
// whether a value was written and whether it came from the wrong place.
constexpr Color StartFog{0.5f, 0.5f, 0.5f, 1.0f};
constexpr Color StartBackground{0.2f, 0.2f, 0.2f, 1.0f};
constexpr Color StartPaint{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color StartSprite{0.9f, 0.9f, 0.9f, 1.0f};
constexpr Color Dawn{1.0f, 0.5f, 0.0f, 1.0f};
constexpr Color Night{0.0f, 0.0f, 0.5f, 1.0f};

// A snapshot that goes by the material's shader and asset name but stores just one colour; the
// material's other properties are left out on purpose, and one test relies on that.
SerializedMaterial Painted(const Material& material, Color paint) {
  return SerializedMaterial(material.GetShader().Name(), material.Name(), {{"_Color", paint}}, {}, {}, {});
}

// Two shared materials, a main camera, scene-wide settings, a sprite and a bound renderer, all in their
// starting colours, and a preset over the two materials.
class AmbientPresetTest : public TestSupport::EngineTest {
 protected:
  AmbientPresetTest() {
    Ground->SetMainColor(StartPaint);
    Props->SetMainColor(StartPaint);
    // This order matters: snapshots in an ambience are matched to the shared materials by
    // position, so AddAmbience lists Ground and Props the same way.
    Preset.Materials = {Ground, Props};

    GameObject& eye = GameObject::Create("Main Camera");
    eye.SetTag("MainCamera");
    Camera = &eye.AddComponent<Engine::Camera>();
    Camera->SetBackgroundColor(StartBackground);
    RenderSettings::SetFogColor(StartFog);
    RenderSettings::SetSkybox(StartSky);

    // The second argument is the colour id, one of the two that AddAmbience defines. Rock starts
    // out on Ground itself, so its origin has a snapshot in those ambiences.
    Leaf = &SpriteObject("Leaf", "Leaf");
    Rock = &BoundRenderer("Rock", Ground);
  }

  // Uses one colour for everything an ambience holds, so a test can name the expected scene with
  // that colour alone. The returned reference survives later additions, because the list holds
  // pointers and growing it does not move the ambience.
  AmbientMaterial& AddAmbience(const std::string& tag, Color paint, bool useFlags = true) {
    AmbientMaterial::Stored stored;
    stored.Tag = tag;
    stored.UseFogColor = useFlags;
    stored.UseSkybox = useFlags;
    stored.UseBackgroundColor = useFlags;
    stored.Materials = {Painted(*Ground, paint), Painted(*Props, paint)};
    stored.FogColor = paint;
    stored.CameraColor = paint;
    // Every ambience gets a sky material of its own, which lets a test tell by the pointer whose
    // sky is showing.
    stored.Skybox = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), tag + " sky");
    stored.CustomColors = {{"Leaf", paint}, {"Water", paint}};
    Preset.AmbientMaterials.push_back(std::make_unique<AmbientMaterial>(std::move(stored)));
    return *Preset.AmbientMaterials.back();
  }

  // Give it a colour id that no ambience defines to get a sprite that activation finds no colour
  // for.
  Engine::SpriteRenderer& SpriteObject(const std::string& name, const std::string& colorId) {
    GameObject& object = GameObject::Create(name);
    Engine::SpriteRenderer& sprite = object.AddComponent<Engine::SpriteRenderer>();
    sprite.SetColor(StartSprite);
    object.AddComponent<AmbientSprite>(colorId);
    return sprite;
  }

  // The material becomes the renderer's origin, by which its snapshot is looked up. One that the
  // ambience has no snapshot for makes a renderer that activation must skip.
  Engine::MeshRenderer& BoundRenderer(const std::string& name, std::shared_ptr<Material> material) {
    GameObject& object = Engine::CreatePrimitive(Engine::PrimitiveType::Cube, name);
    Engine::MeshRenderer& renderer = *object.GetComponent<Engine::MeshRenderer>();
    renderer.SetSharedMaterial(std::move(material));
    object.AddComponent<AmbientRenderer>();
    return renderer;
  }

  // Everything an activation may write.
  struct Scene {
    // The order of these fields is the order in which tests list expected values. Sky compares by
    // pointer, so a different material with the same colours still counts as a change.
    Color Fog, Background, Sprite, Ground, Props, Rock;
    std::shared_ptr<Material> Sky;
    bool operator==(const Scene&) const = default;
  };
  // Rock is read through the material it currently uses: Ground at first, its own instance once an
  // instanced activation has made one. Until then its value follows Ground's.
  Scene Look() const {
    return {RenderSettings::FogColor(), Camera->BackgroundColor(), Leaf->GetColor(),
            Ground->MainColor(),        Props->MainColor(),        Rock->SharedMaterial()->MainColor(),
            RenderSettings::Skybox()};
  }

  // The two materials use different shaders as well as different names, since a snapshot matches
  // on both.
  std::shared_ptr<Material> Ground = std::make_shared<Material>(Shader::Standard(), "Ground");
  std::shared_ptr<Material> Props = std::make_shared<Material>(Shader::Find("Unlit/Color"), "Props");
  std::shared_ptr<Material> StartSky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "Start");
  AmbientPreset Preset;
  Engine::Camera* Camera = nullptr;
  Engine::SpriteRenderer* Leaf = nullptr;
  Engine::MeshRenderer* Rock = nullptr;
};

TEST_F(AmbientPresetTest, AFailedSelectionReturnsFalseAndChangesNothing) {
  // The cases are stored as functions because they must run later, inside the loop, after the
  // lists are cleared and the scene is recorded. The comma expressions first add an ambience and
  // then return the result of the selection.
  const std::pair<const char*, std::function<bool(AmbientPreset&)>> cases[] = {
      {"index 0 of no ambiences", [](AmbientPreset& p) { return p.Active(0, true); }},
      {"index past the count",
       [this](AmbientPreset& p) { return AddAmbience("Dawn", Dawn), p.Active(1, true); }},
      {"unknown tag", [this](AmbientPreset& p) { return AddAmbience("Dawn", Dawn), p.Active("dawn", true); }},
      {"empty entry",
       [](AmbientPreset& p) {
         // A null entry has a valid index, so this reaches the check of the entry itself, once
         // directly and once through a scene link. Both selections must fail for the case to pass.
         p.AmbientMaterials.push_back(nullptr);
         p.SetSceneLink("Main", 0);
         return p.Active(0, true) || p.ActiveAmbientScene("Main", true);
       }},
      {"scene without link",
       [this](AmbientPreset& p) { return AddAmbience("Dawn", Dawn), p.ActiveAmbientScene("Nowhere", true); }},
  };
  for (const auto& [label, select] : cases) {
    SCOPED_TRACE(label);
    // The cases add to the same preset, so without clearing, an ambience left by one case would
    // make the next one's index or tag valid.
    Preset.AmbientMaterials.clear();
    Preset.ScenesAmbient.clear();
    const Scene before = Look();
    EXPECT_FALSE(select(Preset));
    EXPECT_EQ(Look(), before);
    // The colours cannot show this: a fresh instance looks just like Ground, so creating one by
    // mistake would pass the comparison above.
    EXPECT_FALSE(Rock->HasOwnMaterial());
  }
  EXPECT_EQ(Log.Entries().size(), 0u) << "selection failures write nothing";
}

TEST_F(AmbientPresetTest, ActivationWritesEverySettingTheSpritesTheBoundRenderersAndTheSharedMaterials) {
  // Night comes first in the list, so a selection that ignored the tag and took entry 0 would be
  // caught.
  AddAmbience("Night", Night);
  const AmbientMaterial& dawn = AddAmbience("Dawn", Dawn);

  EXPECT_TRUE(Preset.Active("Dawn", true));

  const Scene after = Look();
  EXPECT_EQ(after, (Scene{Dawn, Dawn, Dawn, Dawn, Dawn, Dawn, dawn.Skybox()}));
  EXPECT_TRUE(Rock->HasOwnMaterial()) << "the bound renderer is painted through its own instance";
  // The snapshot made by Painted holds no emission colour, yet the property is written all the
  // same instead of being left alone.
  EXPECT_EQ(Ground->GetColor("_EmissionColor"), Color(0, 0, 0, 1)) << "what the snapshot lacks is black";
  EXPECT_EQ(Log.Lines(Engine::LogType::Plain), std::vector<std::string>{"Ground"})
      << "each bound renderer logs its origin material";
}

// The tag is looked up from the front of the list, and activation, GetAmbient and GetColor must
// agree on the entry they reach.
TEST_F(AmbientPresetTest, TwoAmbiencesOfOneTagActivateTheFirst) {
  AddAmbience("Dawn", Dawn);
  AddAmbience("Dawn", Night);
  EXPECT_TRUE(Preset.Active("Dawn", true));
  EXPECT_EQ(Ground->MainColor(), Dawn);
  EXPECT_EQ(Preset.GetAmbient("Dawn"), Preset.AmbientMaterials[0].get());
  EXPECT_EQ(Preset.GetColor("Dawn", "Leaf"), Dawn);
}

TEST_F(AmbientPresetTest, WithItsFlagsOffAnAmbienceLeavesFogCameraAndSkybox) {
  AddAmbience("Dawn", Dawn, false);
  EXPECT_TRUE(Preset.Active(0, true));
  // The three flags guard the scene-wide settings and nothing else: the sprite, both materials and
  // the bound renderer still turn to Dawn.
  EXPECT_EQ(Look(), (Scene{StartFog, StartBackground, Dawn, Dawn, Dawn, Dawn, StartSky}));
}

TEST_F(AmbientPresetTest, AnUnmatchedColourIdKeepsItsColourOnActivationButInitTurnsItBlack) {
  // AddAmbience defines Leaf and Water, so Sand has no match in the ambience.
  Engine::SpriteRenderer& stray = SpriteObject("Stray", "Sand");
  const AmbientMaterial& dawn = AddAmbience("Dawn", Dawn);

  Preset.Active("Dawn", false);
  EXPECT_EQ(stray.GetColor(), StartSprite);
  EXPECT_EQ(Leaf->GetColor(), Dawn);

  // Calling Init directly takes the colour without first asking whether the id exists, and a
  // missing id reads as opaque black. Activation leaves such a sprite as it was.
  stray.GetGameObject().GetComponent<AmbientSprite>()->Init(dawn);
  EXPECT_EQ(stray.GetColor(), Color(0, 0, 0, 1));
}

// The two graphics sit on one object with a single colour id, so stopping at the first one found
// would leave the other in its old colour.
TEST_F(AmbientPresetTest, AnObjectWithASpriteAndAUiGraphicGetsTheColourOnBoth) {
  GameObject& both = GameObject::Create("Badge");
  Engine::Image& image = both.AddComponent<Engine::Image>();
  Engine::SpriteRenderer& sprite = both.AddComponent<Engine::SpriteRenderer>();
  both.AddComponent<AmbientSprite>("Water");
  AddAmbience("Dawn", Dawn);

  Preset.Active("Dawn", false);

  EXPECT_EQ(image.GetColor(), Dawn);
  EXPECT_EQ(sprite.GetColor(), Dawn);
}

TEST_F(AmbientPresetTest, NotInstancedARendererWithItsOwnInstanceKeepsItsOldColours) {
  AddAmbience("Dawn", Dawn);
  AddAmbience("Night", Night);
  // The instanced activation gives Rock a material of its own, which from here on no longer
  // follows Ground.
  Preset.Active("Night", true);
  ASSERT_EQ(Rock->SharedMaterial()->MainColor(), Night);

  // Without instancing the shared Ground is painted, but Rock no longer uses it and stays at
  // Night. The instanced call further down reaches Rock's own material again.
  Preset.Active("Dawn", false);
  EXPECT_EQ(Ground->MainColor(), Dawn);
  EXPECT_EQ(Rock->SharedMaterial()->MainColor(), Night);

  Preset.Active("Dawn", true);
  EXPECT_EQ(Rock->SharedMaterial()->MainColor(), Dawn);
}

TEST_F(AmbientPresetTest, ABoundRendererWithAnUnknownOriginIsSkippedAndActivationGoesOn) {
  // No ambience here has a snapshot named Stray, so the lookup for this renderer comes back
  // without a result.
  auto strayMaterial = std::make_shared<Material>(Shader::Standard(), "Stray");
  strayMaterial->SetMainColor(StartPaint);
  // Made first so the search meets it before the known one.
  Engine::World::Current().DestroyImmediate(Rock->GetGameObject());
  Engine::MeshRenderer& stray = BoundRenderer("Stray", strayMaterial);
  // The fixture's Rock has been destroyed, so this test works with the local renderer and must not
  // call Look, which reads through the old pointer.
  Engine::MeshRenderer& rock = BoundRenderer("Rock", Ground);
  AddAmbience("Dawn", Dawn);

  EXPECT_TRUE(Preset.Active("Dawn", true));

  EXPECT_FALSE(stray.HasOwnMaterial());
  EXPECT_EQ(strayMaterial->MainColor(), StartPaint);
  EXPECT_EQ(rock.SharedMaterial()->MainColor(), Dawn);
  EXPECT_EQ(Ground->MainColor(), Dawn);
  // The origin's name is logged before it is known whether a snapshot exists, so the skipped
  // renderer appears in the log too.
  EXPECT_EQ(Log.Lines(Engine::LogType::Plain), (std::vector<std::string>{"Stray", "Ground"}));
}

TEST_F(AmbientPresetTest, AnAmbienceShortOfSnapshotsFailsAtTheSharedMaterialsAfterTheEarlierSteps) {
  AmbientMaterial& dawn = AddAmbience("Dawn", Dawn);
  // Cuts the ambience down to one snapshot while the preset still lists two materials, so position
  // 1 has nothing to read from.
  dawn.UpdateMaterialList({Ground}, &Preset);

  EXPECT_THROW(Preset.Active("Dawn", true), std::out_of_range);

  // Nothing is rolled back. Ground has its snapshot at position 0 and is painted, the lookup for
  // Props at position 1 throws, and whatever was written before that stays written.
  EXPECT_EQ(Look(), (Scene{Dawn, Dawn, Dawn, Dawn, StartPaint, Dawn, dawn.Skybox()}));
}

TEST_F(AmbientPresetTest, AnEmptyMaterialSlotIsSkippedAndTheOtherMaterialsArePainted) {
  AddAmbience("Dawn", Dawn);
  // The slot is emptied, not erased, so Props stays at position 1 and still meets its own
  // snapshot. Rock's snapshot is searched for in the ambience, which is why it does not need the
  // preset's slot.
  Preset.Materials[0] = nullptr;

  EXPECT_TRUE(Preset.Active("Dawn", true));

  EXPECT_EQ(Props->MainColor(), Dawn);
  EXPECT_EQ(Ground->MainColor(), StartPaint);
  EXPECT_EQ(Rock->SharedMaterial()->MainColor(), Dawn) << "the bound renderer still finds its snapshot";
}

TEST_F(AmbientPresetTest, SceneLinksSelectTheirAmbienceAndALinkPastTheListIsOutOfRange) {
  AddAmbience("Dawn", Dawn);
  AddAmbience("Night", Night);
  Preset.SetSceneLink("Harbour", 1);
  // With two ambiences the valid indices are 0 and 1. SetSceneLink accepts 2 without complaint,
  // and the mistake surfaces when the link is used.
  Preset.SetSceneLink("Broken", 2);

  EXPECT_TRUE(Preset.ActiveAmbientScene("Harbour", false));
  EXPECT_EQ(Ground->MainColor(), Night);

  const Scene before = Look();
  // A scene with no link merely returns false, whereas a link to an ambience that does not exist
  // throws, and does so before anything in the scene is written.
  EXPECT_THROW(Preset.ActiveAmbientScene("Broken", true), std::out_of_range);
  EXPECT_EQ(Look(), before);
}

TEST_F(AmbientPresetTest, ApplyToPaintsOneMaterialWhenAmbienceAndMaterialAreFound) {
  AddAmbience("Dawn", Dawn);
  AddAmbience("Night", Night);
  Preset.SetSceneLink("Harbour", 1);
  Preset.SetSceneLink("Broken", 2);
  Material stranger(Shader::Standard(), "Stranger");
  stranger.SetMainColor(StartPaint);
  // Shares Ground's asset name but not its shader, so matching by name alone would paint it.
  Material sameNameOtherShader(Shader::Find("Unlit/Color"), "Ground");
  sameNameOtherShader.SetMainColor(StartPaint);

  const std::pair<const char*, std::function<void()>> cases[] = {
      {"by index", [&] { Preset.ApplyTo(*Ground, 0); }},
      {"by tag", [&] { Preset.ApplyTo(*Ground, "Night"); }},
      {"by scene", [&] { Preset.ApplyToFromSceneName(*Ground, "Harbour"); }},
      {"index past count", [&] { Preset.ApplyTo(*Ground, 2); }},
      {"scene without link", [&] { Preset.ApplyToFromSceneName(*Ground, "Nowhere"); }},
      {"scene linked past the list", [&] { Preset.ApplyToFromSceneName(*Ground, "Broken"); }},
      {"unknown material", [&] { Preset.ApplyTo(stranger, 0); }},
      {"other shader", [&] { Preset.ApplyTo(sameNameOtherShader, "Dawn"); }},
  };
  // Read in step with the cases above: entry i is Ground's colour after case i. The two cases that
  // pass another material expect Ground untouched as well.
  const Color expected[] = {Dawn, Night, Night, StartPaint, StartPaint, StartPaint, StartPaint, StartPaint};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].first);
    // The first cases paint Ground, so it is reset every time; otherwise a call that does nothing
    // would show the colour of the case before.
    Ground->SetMainColor(StartPaint);
    EXPECT_NO_THROW(cases[i].second()) << "a single material has nothing to refuse: it is painted or left";
    EXPECT_EQ(Ground->MainColor(), expected[i]);
    EXPECT_EQ(Props->MainColor(), StartPaint);
    EXPECT_EQ(stranger.MainColor(), StartPaint);
    EXPECT_EQ(sameNameOtherShader.MainColor(), StartPaint);
  }
}

TEST_F(AmbientPresetTest, AddAmbientCapturesTheMaterialsTheFogAndTheMainCamera) {
  // Ground is changed before the capture, so finding Dawn in the snapshot proves that the
  // material's current colour was read.
  Ground->SetMainColor(Dawn);
  AmbientMaterial& captured = Preset.AddAmbient();
  EXPECT_EQ(captured.MaterialCount(), 2);
  EXPECT_EQ(captured.Item(0).GetColor("_Color"), Dawn);
  EXPECT_EQ(captured.FogColor(), StartFog);
  EXPECT_EQ(captured.CameraColor(), StartBackground);
  EXPECT_TRUE(captured.Tag.empty());
  // A fresh capture records the fog and camera colours but has its flags off and no sky, so
  // activating it as it stands would leave the scene-wide settings alone.
  EXPECT_FALSE(captured.UseFogColor || captured.UseSkybox || captured.UseBackgroundColor);
  EXPECT_EQ(captured.Skybox(), nullptr);
  EXPECT_THROW((void)captured.Item(2), std::out_of_range);

  // A camera on an inactive object does not count as the main one. The colour is then zero in
  // alpha too, unlike the opaque black given for a missing custom colour.
  Camera->GetGameObject().SetActive(false);
  EXPECT_EQ(Preset.AddAmbient().CameraColor(), Color(0, 0, 0, 0)) << "no main camera";

  Preset.RemoveAmbient(&captured);
  EXPECT_EQ(Preset.AmbientCount(), 1);
  // The second capture has moved up to index 0. The removed ambience is compared by address alone
  // and not read.
  EXPECT_NE(Preset.GetAmbient(0), &captured);
}

TEST_F(AmbientPresetTest, SettersApplyOnlyWhatTheirFlagAllows) {
  AmbientMaterial& dawn = AddAmbience("Dawn", Dawn, false);
  // With the flags off, these calls leave the visible scene as it was.
  dawn.SetFogColor(Night);
  dawn.SetCameraColor(Night);
  dawn.SetSkybox(nullptr);
  EXPECT_EQ(Look(),
            (Scene{StartFog, StartBackground, StartSprite, StartPaint, StartPaint, StartPaint, StartSky}));

  // The same three calls now reach the scene, and a null sky clears the skybox instead of being
  // ignored. Sprite and materials keep their colours, since these setters deal with scene-wide
  // settings.
  dawn.UseFogColor = dawn.UseBackgroundColor = dawn.UseSkybox = true;
  dawn.SetFogColor(Night);
  dawn.SetCameraColor(Night);
  dawn.SetSkybox(nullptr);
  EXPECT_EQ(Look(), (Scene{Night, Night, StartSprite, StartPaint, StartPaint, StartPaint, nullptr}));
}

TEST_F(AmbientPresetTest, CustomColoursAreFoundByNameOrIndexAndRemovedByEntry) {
  AmbientMaterial& dawn = AddAmbience("Dawn", Dawn);
  // AddAmbience has put Leaf at 0 and Water at 1, so this second Leaf lands at 2, where it can be
  // reached by index.
  dawn.AddColor({"Leaf", Night});
  EXPECT_EQ(dawn.ColorCount(), 3);
  EXPECT_EQ(dawn.GetColor("Leaf"), Dawn) << "a second entry of a name is never reached by name";
  EXPECT_EQ(dawn.GetColor(2), Night);
  // Index 3 is one past the end. Reading a missing colour gives opaque black, while asking for its
  // handle gives an empty one, so a caller that must tell the two apart should ask for the handle.
  EXPECT_EQ(dawn.GetColor(3), Color(0, 0, 0, 1));
  EXPECT_TRUE(dawn.GetColorMaterial(3).Empty());
  EXPECT_TRUE(dawn.GetColorMaterial(-1).Empty());
  EXPECT_TRUE(dawn.GetColorMaterial("Sand").Empty());
  EXPECT_EQ(dawn.GetColorMaterial("Leaf"), dawn.GetColorMaterial(0));

  dawn.DelColor(dawn.GetColorMaterial("Leaf"));
  // Removing by handle takes one entry, not every entry of that name, so the later Leaf now
  // answers to it. Water has moved from 1 to 0.
  EXPECT_EQ(dawn.GetColor("Leaf"), Night);
  EXPECT_EQ(dawn.ColorAt(dawn.GetColorMaterial(0)).Name, "Water");
}

// An editor holds an entry, then removes an earlier one: the held entry stays itself, and once it is
// removed too, the handle is refused instead of naming whatever took its place.
TEST_F(AmbientPresetTest, AHeldCustomColourStaysItselfWhenAnEarlierOneIsRemoved) {
  AmbientMaterial& dawn = AddAmbience("Dawn", Dawn);
  const Color sand{0.8f, 0.7f, 0.4f, 1.0f};
  // The list is now Leaf, Water, Sand. Taking out Leaf below moves Water to 0 and Sand to 1, so a
  // handle that was merely a position would now name the wrong entry.
  const AmbientMaterial::ColorHandle added = dawn.AddColor({"Sand", sand});
  const AmbientMaterial::ColorHandle water = dawn.GetColorMaterial("Water");
  dawn.DelColor(dawn.GetColorMaterial("Leaf"));

  EXPECT_EQ(dawn.ColorAt(water).Name, "Water");
  EXPECT_EQ(dawn.ColorAt(water).Value, Dawn);
  EXPECT_EQ(dawn.GetColorMaterial(0), water);
  // Replacing name and value keeps the entry's identity, so the same handle still removes it after
  // the renaming.
  dawn.SetColorMaterial(water, {"Sea", Night});
  EXPECT_EQ(dawn.GetColor("Sea"), Night);
  dawn.DelColor(water);
  ASSERT_EQ(dawn.ColorCount(), 1);
  EXPECT_EQ(dawn.ColorAt(added).Value, sand) << "the removal took the held entry, not the one after it";

  // A handle to the first colour of this ambience would also fit a position in dawn, so refusing
  // it shows that a handle belongs to one ambience.
  AmbientMaterial& dusk = AddAmbience("Dusk", Night);
  const std::pair<const char*, AmbientMaterial::ColorHandle> refused[] = {
      {"removed", water},
      {"empty", {}},
      {"another ambience's", dusk.GetColorMaterial(0)},
  };
  for (const auto& [label, handle] : refused) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(dawn.Holds(handle));
    EXPECT_THROW((void)dawn.ColorAt(handle), std::invalid_argument);
    EXPECT_THROW(dawn.SetColorMaterial(handle, {"Sand", Night}), std::invalid_argument);
    EXPECT_THROW(dawn.DelColor(handle), std::invalid_argument);
  }
  // The refused calls must have left both ambiences as they were, not just thrown.
  EXPECT_EQ(dawn.ColorAt(added).Value, sand);
  EXPECT_EQ(dusk.ColorCount(), 2);
  // The loop above already requires the throw; this part compares the message, which has to name
  // the ambience.
  try {
    dawn.DelColor(water);
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "Ambience 'Dawn' has no such custom colour: it was removed, or the handle is another "
                 "ambience's");
  }
}

TEST_F(AmbientPresetTest, UpdateMaterialListKeepsMatchingSnapshotsAndRecapturesTheRest) {
  std::vector<std::shared_ptr<Material>> five;
  for (int i = 0; i < 5; ++i) {
    five.push_back(std::make_shared<Material>(Shader::Standard(), "M" + std::to_string(i)));
    // Three colours tell the outcomes apart: Dawn is a kept edit, Night a snapshot newly captured
    // from a replacement, and the starting paint would mean that a matching snapshot was captured
    // again and lost its edit.
    five.back()->SetMainColor(StartPaint);
  }
  const auto fresh = std::make_shared<Material>(Shader::Standard(), "Fresh");
  fresh->SetMainColor(Night);
  // Named M1 like the material it replaces, so the shader is the one thing that can reveal the
  // change.
  const auto sameNameOtherShader = std::make_shared<Material>(Shader::Find("Unlit/Color"), "M1");
  sameNameOtherShader->SetMainColor(Night);

  struct Case {
    const char* Label;
    std::function<void(std::vector<std::shared_ptr<Material>>&)> Edit;
    std::vector<std::string> Assets;
    // Which positions still hold the edited value.
    std::vector<bool> Edited;
  };
  const Case cases[] = {
      {"last two removed", [](auto& list) { list.resize(3); }, {"M0", "M1", "M2"}, {true, true, true}},
      {"one added",
       [&](auto& list) { list.push_back(fresh); },
       {"M0", "M1", "M2", "M3", "M4", "Fresh"},
       {true, true, true, true, true, false}},
      {"another asset at 1",
       [&](auto& list) { list[1] = fresh; },
       {"M0", "Fresh", "M2", "M3", "M4"},
       {true, false, true, true, true}},
      {"another shader at 1",
       [&](auto& list) { list[1] = sameNameOtherShader; },
       {"M0", "M1", "M2", "M3", "M4"},
       {true, false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    AmbientPreset preset;
    preset.Materials = five;
    // Two ambiences are captured because the update has to reach every ambience of the preset, not
    // just the first.
    for (AmbientMaterial* ambient : {&preset.AddAmbient(), &preset.AddAmbient()}) {
      for (int i = 0; i < ambient->MaterialCount(); ++i) {
        // Edits the stored snapshot and not the material, as someone tuning an ambience would, so
        // the two now differ.
        ambient->Item(i).SetColor("_Color", Dawn);
      }
    }
    c.Edit(preset.Materials);
    preset.UpdateMaterialList();
    for (const auto& ambient : preset.AmbientMaterials) {
      ASSERT_EQ(ambient->MaterialCount(), static_cast<int>(c.Assets.size()));
      for (int i = 0; i < ambient->MaterialCount(); ++i) {
        EXPECT_EQ(ambient->Item(i).AssetName(), c.Assets[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(ambient->Item(i).ShaderName(),
                  preset.Materials[static_cast<std::size_t>(i)]->GetShader().Name());
        // In the case with another asset at 1, position 1 must hold Night from the new material
        // while 0, 2, 3 and 4 keep Dawn.
        EXPECT_EQ(ambient->Item(i).GetColor("_Color"), c.Edited[static_cast<std::size_t>(i)] ? Dawn : Night)
            << i;
      }
      // The update and the check must agree on what matches, or a list just updated would be
      // reported as stale again.
      EXPECT_FALSE(ambient->NeedRefresh(preset.Materials));
    }
  }
}

TEST_F(AmbientPresetTest, NeedRefreshNoticesAnotherAssetOrShaderAtAPosition) {
  AmbientMaterial& captured = Preset.AddAmbient();
  const auto otherShader = std::make_shared<Material>(Shader::Find("Unlit/Color"), "Ground");
  const auto otherAsset = std::make_shared<Material>(Shader::Standard(), "Meadow");
  const std::pair<const char*, std::vector<std::shared_ptr<Material>>> cases[] = {
      {"same", {Ground, Props}},
      {"longer list", {Ground, Props, otherAsset}},
      {"other shader", {otherShader, Props}},
      {"other asset", {Ground, otherAsset}},
  };
  // Extra materials at the end do not count as a reason to refresh: the check asks whether the
  // snapshots it has still fit their positions.
  const bool expected[] = {false, false, true, true};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(captured.NeedRefresh(cases[i].second), expected[i]) << cases[i].first;
  }
}

TEST_F(AmbientPresetTest, SceneLinksAreSetOncePerSceneAndRemovedByAmbience) {
  // The preset holds no ambience yet, so a link can be set before the ambience it points to
  // exists.
  Preset.SetSceneLink("Harbour", 2);
  Preset.SetSceneLink("Harbour", 2);
  ASSERT_EQ(Preset.ScenesAmbient.size(), 1u);
  EXPECT_EQ(Preset.ScenesAmbient[0].AmbientIndex, 2);
  // A scene has one link, so setting it again changes the index in place instead of adding a
  // second entry.
  Preset.SetSceneLink("Harbour", 0);
  Preset.SetSceneLink("Meadow", 0);
  EXPECT_EQ(Preset.ScenesAmbient,
            (std::vector<ZNV::PrototypeTemplate::AmbientSceneLink>{{"Harbour", 0}, {"Meadow", 0}}));
  EXPECT_EQ(Preset.SceneLinkAt(Preset.GetSceneLink(0)).SceneName, "Harbour");
  EXPECT_EQ(Preset.SceneLinkAt(Preset.GetSceneLink("Meadow")), Preset.ScenesAmbient[1]);
  EXPECT_TRUE(Preset.GetSceneLink(3).Empty());
  EXPECT_TRUE(Preset.GetSceneLink("Dune").Empty());

  // Harbour and Meadow both point to ambience 0, yet one call removes just the first of them. The
  // call with 7 finds nothing and changes nothing.
  Preset.RemoveSceneLink(0);
  Preset.RemoveSceneLink(7);
  EXPECT_EQ(Preset.ScenesAmbient, (std::vector<ZNV::PrototypeTemplate::AmbientSceneLink>{{"Meadow", 0}}));
}

TEST_F(AmbientPresetTest, AHeldSceneLinkStaysItselfWhenAnEarlierOneIsRemoved) {
  // One link written straight into the list, as a preset file does, the others by SetSceneLink.
  Preset.ScenesAmbient.emplace_back("Harbour", 0);
  Preset.SetSceneLink("Meadow", 1);
  Preset.SetSceneLink("Dune", 2);
  const AmbientPreset::SceneLinkHandle meadow = Preset.GetSceneLink("Meadow");
  const AmbientPreset::SceneLinkHandle dune = Preset.GetSceneLink(2);
  // Meadow moves from 1 to 0 and Dune from 2 to 1, while both handles were taken before the move
  // and must still name their own links.
  Preset.RemoveSceneLink(Preset.GetSceneLink("Harbour"));

  EXPECT_EQ(Preset.SceneLinkAt(meadow), (ZNV::PrototypeTemplate::AmbientSceneLink{"Meadow", 1}));
  Preset.SetSceneLink(meadow, 3);
  EXPECT_EQ(Preset.ScenesAmbient[0].AmbientIndex, 3);
  Preset.RemoveSceneLink(meadow);
  EXPECT_EQ(Preset.ScenesAmbient, (std::vector<ZNV::PrototypeTemplate::AmbientSceneLink>{{"Dune", 2}}));
  EXPECT_EQ(Preset.GetSceneLink("Dune"), dune);

  // A copy of a link is another link: it does not answer to the original's handle.
  Preset.ScenesAmbient.insert(Preset.ScenesAmbient.begin(), Preset.ScenesAmbient[0]);
  // Both links now read Dune with 2, and the copy stands in front. The change must land on the
  // second, which shows that the handle follows the link itself and not its name, contents or
  // position.
  Preset.SetSceneLink(dune, 4);
  EXPECT_EQ(Preset.ScenesAmbient,
            (std::vector<ZNV::PrototypeTemplate::AmbientSceneLink>{{"Dune", 2}, {"Dune", 4}}));

  AmbientPreset other;
  // Has the same scene name and index as a link in the first preset, so equal contents are not
  // enough to make its handle acceptable.
  other.SetSceneLink("Dune", 2);
  const std::pair<const char*, AmbientPreset::SceneLinkHandle> refused[] = {
      {"removed", meadow},
      {"empty", {}},
      {"another preset's", other.GetSceneLink("Dune")},
  };
  for (const auto& [label, handle] : refused) {
    SCOPED_TRACE(label);
    EXPECT_FALSE(Preset.Holds(handle));
    EXPECT_THROW((void)Preset.SceneLinkAt(handle), std::invalid_argument);
    EXPECT_THROW(Preset.SetSceneLink(handle, 0), std::invalid_argument);
    EXPECT_THROW(Preset.RemoveSceneLink(handle), std::invalid_argument);
  }
  // The refused calls removed nothing, and the handle still in use remains valid among them.
  EXPECT_EQ(Preset.ScenesAmbient.size(), 2u);
  EXPECT_TRUE(Preset.Holds(dune));
}

TEST_F(AmbientPresetTest, TheSceneAmbienceIsActivatedByTheDemoManagerAtCreationAndByRuntimeAmbientAtQuit) {
  auto preset = std::make_shared<AmbientPreset>();
  preset->Materials = {Ground, Props};
  preset->AmbientMaterials.push_back(std::make_unique<AmbientMaterial>(AmbientMaterial::Stored{
      "Dawn", false, false, false, {Painted(*Ground, Dawn), Painted(*Props, Dawn)}, {}, {}, nullptr, {}}));
  // Both components choose the ambience by the name of the active scene, so without this link
  // neither would find anything to activate.
  preset->SetSceneLink(Engine::SceneManager::ActiveScene().Name(), 0);

  GameObject::Create("Keeper").AddComponent<ZNV::PrototypeTemplate::RuntimeAmbient>(preset);
  Frames(1);
  EXPECT_EQ(Ground->MainColor(), StartPaint) << "RuntimeAmbient waits for the quit";
  // Quitting is what triggers the activation, so the colours are checked after this call and not
  // after another frame.
  Runtime->Quit();
  EXPECT_EQ(Ground->MainColor(), Dawn);
  EXPECT_EQ(Rock->SharedMaterial()->MainColor(), Dawn);

  // Ground is already at Dawn from the quit; resetting it makes the next activation visible. No
  // frame runs after the component is added, so the change has to happen while it is being
  // created.
  Ground->SetMainColor(StartPaint);
  GameObject::Create("Demo").AddComponent<ZNV::PrototypeTemplate::DemoAmbianceManager>(preset);
  EXPECT_EQ(Ground->MainColor(), Dawn);
}

}  // namespace
