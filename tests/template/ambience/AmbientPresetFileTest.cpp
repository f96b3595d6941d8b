/*
 * Checks that ambience presets survive a trip through their JSON file and that bad files are
 * refused with a precise message. The fixture registers three materials and a texture with the
 * render module, because a preset file stores assets by name and loading must find them again.
 * Full supplies a preset rich in edge cases for the save and load tests, while the malformed cases
 * are built from a text template with one part broken at a time. Files are written to a temporary
 * folder that belongs to the fixture.
 */
#include "template/ambience/AmbientPresetFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/app/Runtime.h"
#include "engine/platform/BuildSettings.h"
#include "engine/platform/Files.h"
#include "engine/render/Material.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/serialization/DataError.h"
#include "tests/support/EngineTest.h"
#include "tests/support/FailureOf.h"
#include "tests/support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Shader;
using Engine::Vector4;
using ZNV::PrototypeTemplate::AmbientMaterial;
using ZNV::PrototypeTemplate::AmbientPreset;
using ZNV::PrototypeTemplate::AmbientPresetFile;
using ZNV::PrototypeTemplate::SerializedMaterial;

// The shared assets a preset names, registered as the running engine's.
class AmbientPresetFileTest : public TestSupport::EngineTest {
 protected:
  // The members below are initialised before this body runs, so the assets already exist when they
  // are registered.
  AmbientPresetFileTest() {
    Engine::RenderModule& assets = Engine::Runtime::Current().Module<Engine::RenderModule>();
    assets.AddMaterial(Ground);
    assets.AddMaterial(Water);
    assets.AddMaterial(Sky);
    assets.AddTexture(Grass);
  }

  // Every field in use: duplicates, an empty ambience, empty and set references, values that need every
  // digit of a float.
  AmbientPreset Full() const {
    AmbientPreset preset;
    preset.Materials = {Ground, Water};
    AmbientMaterial::Stored dawn;
    dawn.Tag = "Dawn";
    dawn.UseFogColor = true;
    dawn.UseSkybox = false;
    dawn.UseBackgroundColor = true;
    // The first snapshot repeats "_Color" and has a texture slot set to null; the second leaves
    // three of its lists empty. 1/3 and 1e-7 would come back changed if the file kept too few
    // digits.
    dawn.Materials = {
        SerializedMaterial("Standard", "Ground",
                           {{"_Color", {0.1f, 0.2f, 0.3f, 0.4f}}, {"_Color", Color::Red()}},
                           {{"_BumpScale", 1.0f / 3.0f}}, {{"_MainTex", Grass}, {"_BumpMap", nullptr}},
                           {{"_Wind", Vector4(-1.5f, 0.0f, 1e-7f, 3e8f)}}),
        SerializedMaterial("Unlit/Color", "Water", {{"_Color", {0.0f, 0.4f, 0.8f, 1.0f}}}, {}, {}, {})};
    dawn.FogColor = {0.9f, 0.8f, 0.7f, 1.0f};
    dawn.CameraColor = {0.25f, 0.5f, 1.0f, 0.5f};
    dawn.Skybox = Sky;
    dawn.CustomColors = {{"Leaf", {0.2f, 0.7f, 0.1f, 1.0f}}, {"Leaf", Color::White()}};
    preset.AmbientMaterials.push_back(std::make_unique<AmbientMaterial>(std::move(dawn)));
    // An empty entry between two real ones: it has to come back as null at index 1, or the scene
    // links' indices would shift.
    preset.AmbientMaterials.push_back(nullptr);
    // Night sets no skybox and no custom colours, which covers the null reference and the empty
    // list.
    AmbientMaterial::Stored night;
    night.Tag = "Night";
    night.Materials = {SerializedMaterial("Standard", "Ground", {}, {}, {}, {})};
    preset.AmbientMaterials.push_back(std::make_unique<AmbientMaterial>(std::move(night)));
    // Links are stored as they stand: the repeated scene and the index -1 must both survive.
    preset.ScenesAmbient = {{"Harbour", 0}, {"Harbour", 2}, {"Meadow", -1}};
    return preset;
  }

  std::shared_ptr<Material> Ground = std::make_shared<Material>(Shader::Standard(), "Ground");
  std::shared_ptr<Material> Water = std::make_shared<Material>(Shader::Find("Unlit/Color"), "Water");
  std::shared_ptr<Material> Sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"), "Sky");
  std::shared_ptr<Engine::Texture> Grass = std::make_shared<Engine::Texture>("Grass");
  TestSupport::TempDir Folder;
};

// Comparing the JSON of the loaded preset with the file shows that loading dropped nothing the
// file holds. It cannot show a field that saving left out, so the fields are then checked one by
// one against the values from Full.
TEST_F(AmbientPresetFileTest, ASavedPresetLoadsBackWithEveryField) {
  const AmbientPreset saved = Full();
  const auto path = Folder / "preset.json";
  AmbientPresetFile::Save(saved, path);

  const AmbientPreset loaded = AmbientPresetFile::Load(path);

  EXPECT_EQ(AmbientPresetFile::ToJson(loaded), Engine::Files::ReadAll(path));
  // These are shared pointers, so equality means the names were resolved to the registered
  // materials and no copies were made.
  EXPECT_EQ(loaded.Materials, saved.Materials) << "the same shared assets";
  ASSERT_EQ(loaded.AmbientCount(), 3);
  EXPECT_EQ(loaded.AmbientMaterials[1], nullptr);
  const AmbientMaterial& dawn = *loaded.AmbientMaterials[0];
  EXPECT_EQ(dawn.Tag, "Dawn");
  EXPECT_TRUE(dawn.UseFogColor);
  EXPECT_FALSE(dawn.UseSkybox);
  EXPECT_TRUE(dawn.UseBackgroundColor);
  EXPECT_EQ(dawn.FogColor(), Color(0.9f, 0.8f, 0.7f, 1.0f));
  EXPECT_EQ(dawn.CameraColor(), Color(0.25f, 0.5f, 1.0f, 0.5f));
  EXPECT_EQ(dawn.Skybox(), Sky);
  ASSERT_EQ(dawn.ColorCount(), 2);
  // Index 1 is the second "Leaf", which shows that a repeated name was not merged away.
  EXPECT_EQ(dawn.CustomColors()[1].Value, Color::White());
  const SerializedMaterial& ground = dawn.Item(0);
  EXPECT_EQ(ground.ShaderName(), "Standard");
  EXPECT_EQ(ground.AssetName(), "Ground");
  ASSERT_EQ(ground.ColorCount(), 2);
  EXPECT_EQ(ground.Colors()[1].Value, Color::Red());
  // The comparison is exact, so the decimal text must round back to the very same float.
  EXPECT_EQ(ground.GetFloat("_BumpScale"), 1.0f / 3.0f);
  EXPECT_EQ(ground.GetTexture("_MainTex"), Grass);
  EXPECT_EQ(ground.TextureCount(), 2);
  EXPECT_EQ(ground.GetVector("_Wind"), Vector4(-1.5f, 0.0f, 1e-7f, 3e8f));
  EXPECT_EQ(loaded.AmbientMaterials[2]->Skybox(), nullptr);
  EXPECT_EQ(loaded.ScenesAmbient, saved.ScenesAmbient);
}

// Each case spoils one place in an otherwise valid preset and expects the whole message: file
// name, path to the value with zero-based indices, and what was expected and found.
TEST_F(AmbientPresetFileTest, AMalformedPresetNamesTheFileThePathAndWhatWasExpected) {
  const std::string file = "ambience/broken.json";
  const std::string ambience =
      R"({"tag": "Dawn", "useFogColor": true, "useSkybox": false, "useBackgroundColor": true, "materials": [)"
      R"({"shaderName": "Standard", "assetName": "Ground", "colors": [{"name": "_Color", "value": COLOR}],)"
      R"( "floats": [], "textures": [{"name": "_MainTex", "value": TEXTURE}], "vectors": VECTORS}],)"
      R"( "fogColor": [1, 1, 1], "camColor": [0, 0, 0, 1], "skybox": SKY, "customColors": []})";
  // Fills a copy of the template. The search is case-sensitive, so COLOR does not hit "_Color" or
  // "customColors"; the numbers 5, 7, 7 and 3 are the placeholders' lengths. `extra` is appended
  // inside the scene link to add an unknown key.
  auto preset = [&](std::string materials, std::string color, std::string texture, std::string vectors,
                    std::string sky, std::string extra = "") {
    std::string a = ambience;
    a.replace(a.find("COLOR"), 5, color);
    a.replace(a.find("TEXTURE"), 7, texture);
    a.replace(a.find("VECTORS"), 7, vectors);
    a.replace(a.find("SKY"), 3, sky);
    return R"({"materials": )" + materials + R"(, "ambientMaterials": [)" + a +
           R"(], "scenesAmbient": [{"sceneName": "Harbour", "ambientIndex": 0)" + extra + "}]}";
  };
  // Only Ground, Water, Sky and Grass are registered, so "Stone", "Moss" and "Cloud" are unknown
  // names. In the first case "Ground" passes at index 0 and the error points to /materials/1.
  const std::pair<std::string, std::string> cases[] = {
      {preset(R"(["Ground", "Stone"])", "[1, 0, 0]", "null", "[]", "null"),
       file + R"(: /materials/1: expected the name of a material asset, found "Stone")"},
      {preset(R"(["Ground"])", "[1, 0]", "null", "[]", "null"),
       file + ": /ambientMaterials/0/materials/0/colors/0/value: expected an array of 3 to 4 elements, found "
              "2 elements"},
      {preset(R"(["Ground"])", R"("red")", "null", "[]", "null"),
       file + ": /ambientMaterials/0/materials/0/colors/0/value: expected an array of 3 to 4 elements, found "
              "a string"},
      {preset(R"(["Ground"])", "[1, 0, 0]", R"("Moss")", "[]", "null"),
       file + R"(: /ambientMaterials/0/materials/0/textures/0/value: expected null or the name of a texture )"
              R"(asset, found "Moss")"},
      {preset(R"(["Ground"])", "[1, 0, 0]", "null", R"([{"name": "_Wind", "value": [1, 2, 3]}])", "null"),
       file + ": /ambientMaterials/0/materials/0/vectors/0/value: expected an array of 4 elements, found 3 "
              "elements"},
      {preset(R"(["Ground"])", "[1, 0, 0]", "null", "[]", R"("Cloud")"),
       file + R"(: /ambientMaterials/0/skybox: expected the name of a material asset, found "Cloud")"},
      {preset(R"(["Ground"])", "[1, 0, 0]", "null", "[]", "null", R"(, "ambience": 1)"),
       file + R"(: /scenesAmbient/0: unknown key "ambience" (expected one of: sceneName, ambientIndex))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TestSupport::FailureOf<Engine::DataError>([&] { AmbientPresetFile::Parse(c.first, file); }),
              c.second);
  }
  // The control: the same template with valid parts parses, so the failures above come from the
  // part each case changed.
  EXPECT_EQ(TestSupport::FailureOf<Engine::DataError>([&] {
              AmbientPresetFile::Parse(preset(R"(["Ground"])", "[1, 0, 0]", "null", "[]", "null"), file);
            }),
            "<no failure>");
  const AmbientPreset threeNumbers =
      AmbientPresetFile::Parse(preset(R"(["Ground"])", "[1, 0, 0]", "null", "[]", "null"), file);
  EXPECT_EQ(threeNumbers.AmbientMaterials[0]->FogColor(), Color(1, 1, 1, 1)) << "alpha 1 when left out";
  // The material colour was given as [1, 0, 0] and gets alpha 1 as well.
  EXPECT_EQ(threeNumbers.AmbientMaterials[0]->Item(0).GetColor("_Color"), Color(1, 0, 0, 1));
}

TEST_F(AmbientPresetFileTest, APresetIsReadFromTheAssetsFolderByName) {
  // Read takes a bare name: with the assets directory pointed at the temporary folder, "harbour"
  // resolves to ambience/harbour.json inside it.
  Engine::BuildSettings::Override("AssetsDirectory", Folder.Path().string());
  std::filesystem::create_directory(Folder / "ambience");
  AmbientPresetFile::Save(Full(), Folder / "ambience" / "harbour.json");
  EXPECT_EQ(AmbientPresetFile::Read("harbour").AmbientCount(), 3);
  // An absent file is reported as a FileError, whereas malformed content raises a DataError.
  EXPECT_NE(TestSupport::FailureOf<Engine::FileError>([] { AmbientPresetFile::Read("missing"); }),
            "<no failure>");
}

}  // namespace
