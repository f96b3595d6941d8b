/*
 * Checks a snapshot of a material's properties: what it captures, what it writes back, and how it
 * answers for unknown names and bad indices. Two small shaders with partly shared property names
 * supply the materials. The main path captures a material, changes it or picks another, applies
 * the snapshot and reads the values back. Range properties stay out of that path in both
 * directions, so their values must survive an apply. Tests of lookups build the snapshot directly
 * from lists instead, which allows duplicate names.
 */
#include "template/ambience/SerializedMaterial.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/FailureOf.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::Shader;
using Engine::ShaderProperty;
using Engine::Texture;
using Engine::Vector4;
using ZNV::PrototypeTemplate::SerializedMaterial;

// Every kind, with a range between the others so that the capture has to skip it in place.
std::shared_ptr<const Shader> Painted() {
  // Declaration order matters, because the capture test expects names in this order within each
  // kind. Two colours and two textures with other kinds between them show that each list keeps its
  // own running index.
  return std::make_shared<const Shader>(
      "Test/Painted",
      std::vector<ShaderProperty>{
          ShaderProperty::Color("_Color", Color::White()), ShaderProperty::Range("_Gloss", 0.5f, 0.0f, 1.0f),
          ShaderProperty::Texture("_MainTex"), ShaderProperty::Vector("_Wind", Vector4(1, 0, 0, 0)),
          ShaderProperty::Float("_Scale", 2.0f), ShaderProperty::Color("_Rim", Color::Red()),
          ShaderProperty::Texture("_Mask")});
}

// Shares _Color and _Scale with Painted; everything else is its own.
std::shared_ptr<const Shader> Other() {
  // The defaults of the unshared properties differ from what an apply writes for missing names, so
  // a property reset to its shader default could not pass for one written by the snapshot.
  return std::make_shared<const Shader>(
      "Test/Other",
      std::vector<ShaderProperty>{
          ShaderProperty::Color("_Color", Color::White()), ShaderProperty::Color("_Tint", Color::White()),
          ShaderProperty::Float("_Scale", 1.0f), ShaderProperty::Float("_Wave", 5.0f),
          ShaderProperty::Vector("_Offset", Vector4(1, 2, 3, 4)),
          ShaderProperty::Range("_Cutoff", 0.25f, 0.0f, 1.0f), ShaderProperty::Texture("_Detail")});
}

// The values of a Painted material at one moment, for comparing before and after. Textures compare
// by pointer, so an equal-looking copy of a texture would count as a difference.
struct Values {
  Color ColorValue;
  Color Rim;
  Vector4 Wind;
  float Scale;
  float Gloss;
  std::shared_ptr<Texture> Main;
  std::shared_ptr<Texture> Mask;
  bool operator==(const Values&) const = default;
};

Values Read(const Material& m) {
  // The order must match the fields of Values, since they are filled by position. Swapping _Color
  // with _Rim or _Scale with _Gloss would still compile.
  return {m.GetColor("_Color"), m.GetColor("_Rim"),       m.GetVector("_Wind"), m.GetFloat("_Scale"),
          m.GetFloat("_Gloss"), m.GetTexture("_MainTex"), m.GetTexture("_Mask")};
}

// The values set here differ from the shader's defaults, so a restored value cannot be mistaken
// for a default. _Mask is left unset on purpose for the callers, and main may be null.
Material PaintedMaterial(const std::shared_ptr<Texture>& main) {
  Material m(Painted(), "Rock");
  m.SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.4f));
  m.SetColor("_Rim", Color(0.9f, 0.8f, 0.7f, 1.0f));
  m.SetVector("_Wind", Vector4(0.5f, -1.5f, 2.5f, 3.5f));
  m.SetFloat("_Scale", 7.25f);
  m.SetFloat("_Gloss", 0.75f);
  m.SetTexture("_MainTex", main);
  return m;
}

// Ranges are left out without leaving a gap: in Painted, _Rim is colour 1 although _Gloss is
// declared between it and _Color. A shader with nothing but ranges gives four empty lists and
// still keeps its shader and asset names.
TEST(SerializedMaterialTest, CaptureKeepsEachKindInDeclarationOrderAndSkipsRanges) {
  struct Case {
    const char* Label;
    std::shared_ptr<const Shader> ShaderUsed;
    std::vector<std::string> Colors, Floats, Textures, Vectors;
  };
  const Case cases[] = {
      {"only ranges",
       std::make_shared<const Shader>("Test/Ranges",
                                      std::vector<ShaderProperty>{ShaderProperty::Range("_A", 0, 0, 1),
                                                                  ShaderProperty::Range("_B", 1, 0, 2)}),
       {},
       {},
       {},
       {}},
      {"every kind", Painted(), {"_Color", "_Rim"}, {"_Scale"}, {"_MainTex", "_Mask"}, {"_Wind"}},
      {"standard",
       Shader::Standard(),
       {"_Color", "_EmissionColor"},
       {"_BumpScale"},
       {"_MainTex", "_BumpMap", "_EmissionMap"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Label);
    const Material source(c.ShaderUsed, "Source");
    const SerializedMaterial snapshot(source, nullptr);
    EXPECT_EQ(snapshot.ShaderName(), c.ShaderUsed->Name());
    EXPECT_EQ(snapshot.AssetName(), "Source");
    // Collects names through the indexed accessors from 0 to count - 1, so count, order and
    // content are checked in one comparison.
    auto names = [](int count, auto nameAt) {
      std::vector<std::string> out;
      for (int i = 0; i < count; ++i) {
        out.push_back(nameAt(i));
      }
      return out;
    };
    EXPECT_EQ(names(snapshot.ColorCount(), [&](int i) { return snapshot.ColorName(i); }), c.Colors);
    EXPECT_EQ(names(snapshot.FloatCount(), [&](int i) { return snapshot.FloatName(i); }), c.Floats);
    EXPECT_EQ(names(snapshot.TextureCount(), [&](int i) { return snapshot.TextureName(i); }), c.Textures);
    EXPECT_EQ(names(snapshot.VectorCount(), [&](int i) { return snapshot.VectorName(i); }), c.Vectors);
  }
}

TEST(SerializedMaterialTest, ApplyingACaptureRestoresEveryPropertyButLeavesRangesAlone) {
  const auto stone = std::make_shared<Texture>("Stone");
  Material material = PaintedMaterial(stone);
  const Values captured = Read(material);
  const SerializedMaterial snapshot(material, nullptr);

  // Applying to the material just captured must change nothing, which would expose a value altered
  // on capture or on writing.
  snapshot.ApplyTo(material);
  EXPECT_EQ(Read(material), captured) << "unchanged material";

  // Every property of the shader is changed, including _Mask, which had no texture when captured.
  // Applying must therefore also clear a texture that was added later.
  material.SetColor("_Color", Color::Green());
  material.SetColor("_Rim", Color::Blue());
  material.SetVector("_Wind", Vector4::One());
  material.SetFloat("_Scale", -1.0f);
  material.SetFloat("_Gloss", 0.1f);
  material.SetTexture("_MainTex", nullptr);
  material.SetTexture("_Mask", std::make_shared<Texture>("Mask"));
  snapshot.ApplyTo(material);

  Values expected = captured;
  // The range is the one exception: it keeps the 0.1 set after the capture and does not return to
  // 0.75.
  expected.Gloss = 0.1f;
  EXPECT_EQ(Read(material), expected);
  EXPECT_EQ(material.GetTexture("_MainTex"), stone) << "the same texture asset, not a copy";
}

// The target's shader decides which names are written and the snapshot supplies the values. A name
// the snapshot lacks is still written, with the fallback of its kind, and so loses what the target
// held.
TEST(SerializedMaterialTest, ApplyingToAnotherShaderWritesDefaultsForWhatTheSnapshotLacks) {
  const SerializedMaterial snapshot(PaintedMaterial(std::make_shared<Texture>("Stone")), nullptr);
  Material target(Other(), "Water");
  // These values match neither the shader's defaults nor the fallbacks. _Wave, for example, goes
  // from 3 to 0, which rules out both an untouched value and its default of 5.
  target.SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f));
  target.SetFloat("_Wave", 3.0f);
  target.SetVector("_Offset", Vector4(9, 9, 9, 9));
  target.SetFloat("_Cutoff", 0.6f);
  target.SetTexture("_Detail", std::make_shared<Texture>("Foam"));

  snapshot.ApplyTo(target);

  EXPECT_EQ(target.GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.4f)) << "a shared name takes the value";
  EXPECT_EQ(target.GetFloat("_Scale"), 7.25f);
  EXPECT_EQ(target.GetColor("_Tint"), Color(0, 0, 0, 1));
  EXPECT_EQ(target.GetFloat("_Wave"), 0.0f);
  EXPECT_EQ(target.GetVector("_Offset"), Vector4::Zero());
  EXPECT_EQ(target.GetTexture("_Detail"), nullptr);
  EXPECT_EQ(target.GetFloat("_Cutoff"), 0.6f) << "ranges are never written";
  // The captured _Rim was (0.9, 0.8, 0.7, 1), so reading black shows that it did not reach the
  // target.
  EXPECT_EQ(target.GetColor("_Rim"), Color::Black()) << "names the target's shader lacks are not written";
}

TEST(SerializedMaterialTest, LookupsTakeTheFirstEntryAndMissingNamesChangeNothing) {
  // The lists are given in the order colours, floats, textures, vectors. A repeated name is
  // accepted, and both entries are kept.
  SerializedMaterial snapshot("Test/Painted", "Rock", {{"_Color", Color::Red()}, {"_Color", Color::Blue()}},
                              {{"_Scale", 2.0f}}, {{"_MainTex", nullptr}}, {{"_Wind", Vector4(1, 2, 3, 4)}});
  EXPECT_EQ(snapshot.GetColor("_Color"), Color::Red());
  // The setter searches as the getter does and changes the first match, so a later read returns
  // the new value and the duplicate stays as it was.
  snapshot.SetColor("_Color", Color::Green());
  EXPECT_EQ(snapshot.Colors()[0].Value, Color::Green());
  EXPECT_EQ(snapshot.Colors()[1].Value, Color::Blue()) << "the second entry of a name is never reached";

  // Setting an unknown name does not add an entry, as the unchanged counts below confirm. The set
  // of names is fixed when the snapshot is built.
  snapshot.SetFloat("_Missing", 9.0f);
  snapshot.SetColor("_color", Color::White());
  snapshot.SetTexture("_Missing", std::make_shared<Texture>("X"));
  snapshot.SetVector("_Missing", Vector4::One());
  EXPECT_EQ(snapshot.FloatCount(), 1);
  EXPECT_EQ(snapshot.GetFloat("_Scale"), 2.0f);
  EXPECT_EQ(snapshot.ColorCount(), 2);
  EXPECT_EQ(snapshot.TextureCount(), 1);
  EXPECT_EQ(snapshot.VectorCount(), 1);

  // A failed lookup gives a fallback instead of an error: opaque black, 0, a null texture or a
  // zero vector. A caller cannot tell these from stored values of the same content.
  EXPECT_EQ(snapshot.GetColor("_color"), Color(0, 0, 0, 1)) << "names compare case-sensitively";
  EXPECT_EQ(snapshot.GetFloat("_Missing"), 0.0f);
  EXPECT_EQ(snapshot.GetTexture("_Missing"), nullptr);
  EXPECT_EQ(snapshot.GetVector("_Missing"), Vector4::Zero());
}

// Unlike lookups by name, access by index is strict. With two textures, index 1 is the last valid
// one and index 2 throws.
TEST(SerializedMaterialTest, NamesOutsideTheirListAreOutOfRange) {
  const SerializedMaterial snapshot(PaintedMaterial(nullptr), nullptr);
  // The calls are wrapped in functions so that they run inside the throw check and not while the
  // table is built. They refer to the snapshot, which must outlive the table.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"texture at count", [&] { (void)snapshot.TextureName(snapshot.TextureCount()); }},
      {"colour at count", [&] { (void)snapshot.ColorName(snapshot.ColorCount()); }},
      {"float at -1", [&] { (void)snapshot.FloatName(-1); }},
      {"vector at count", [&] { (void)snapshot.VectorName(snapshot.VectorCount()); }},
  };
  for (const auto& [label, call] : cases) {
    EXPECT_THROW(call(), std::out_of_range) << label;
  }
  EXPECT_EQ(snapshot.TextureName(snapshot.TextureCount() - 1), "_Mask");
}

}  // namespace
