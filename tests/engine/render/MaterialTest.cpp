/*
 * Checks shaders as ordered lists of properties, materials as values stored by property name, and
 * renderers that share a material or own a copy. A material falls back on its shader's defaults
 * until a value is set, and its main texture goes through the property name that the shader picks.
 * The renderer tests need a running engine for RenderModule and game objects; the others work on
 * plain objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

TEST(ShaderTest, BuiltInShadersListTheirPropertiesInOrder) {
  const auto standard = Shader::Find("Standard");
  ASSERT_NE(standard, nullptr);
  EXPECT_EQ(standard->PropertyName(0), "_Color");
  EXPECT_EQ(standard->PropertyType(0), ShaderPropertyType::Color);
  const int gloss = standard->FindPropertyIndex("_Glossiness");
  // A missing name gives -1, so the test stops here rather than use that as an index.
  ASSERT_GE(gloss, 0);
  EXPECT_EQ(standard->PropertyType(gloss), ShaderPropertyType::Range);
  EXPECT_EQ(standard->Property(gloss).RangeMax, 1.0f);
  EXPECT_EQ(standard->PropertyType(standard->FindPropertyIndex("_EmissionColor")), ShaderPropertyType::Color);
  EXPECT_EQ(standard->PropertyType(standard->FindPropertyIndex("_MainTex")), ShaderPropertyType::Texture);
  EXPECT_THROW(standard->Property(standard->PropertyCount()), std::out_of_range);
  EXPECT_EQ(standard->FindPropertyIndex("_Nope"), -1);

  for (const char* name : {"Unlit/Color", "Sprites/Default", "Skybox/Procedural"}) {
    EXPECT_NE(Shader::Find(name), nullptr) << name;
  }
  EXPECT_EQ(Shader::Find("Hidden/Missing"), nullptr);
}

TEST(MaterialTest, ValuesByNameWithShaderDefaultsAndTextureNames) {
  Material m(Shader::Standard(), "Ground");
  EXPECT_EQ(m.GetColor("_Color"), Color::White());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Black());
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  EXPECT_EQ(m.GetTexture("_MainTex"), nullptr);
  EXPECT_TRUE(m.HasProperty("_Metallic"));
  EXPECT_FALSE(m.HasProperty("_Tint"));
  // Undeclared names read as black, zero and none.
  EXPECT_EQ(m.GetColor("_Tint"), Color::Black());
  EXPECT_EQ(m.GetVector("_Wind"), Vector4::Zero());
  EXPECT_EQ(m.GetFloat("_Wind"), 0.0f);
  // Texture properties alone, in the order the shader declares them.
  EXPECT_EQ(m.GetTexturePropertyNames(), (std::vector<std::string>{"_MainTex", "_BumpMap", "_EmissionMap"}));

  auto grass = std::make_shared<Texture>("grass", 2, 1);
  grass->SetPixels({Color::Green(), Color::White()});
  m.SetMainTexture(grass);
  m.SetMainColor(Color(0.2f, 0.4f, 0.6f));
  // The shader does not declare _Wind, but a value set under such a name is kept and read back.
  m.SetVector("_Wind", {1.0f, 2.0f, 3.0f, 4.0f});
  EXPECT_EQ(m.MainTexture(), grass);
  EXPECT_EQ(m.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(m.GetVector("_Wind"), Vector4(1.0f, 2.0f, 3.0f, 4.0f));
  // A 2 by 1 texture takes exactly two pixels, so a single one is refused.
  EXPECT_THROW(grass->SetPixels({Color::Red()}), std::invalid_argument);

  // The copy has its own values, so recolouring the source leaves it alone, but both point to the
  // same texture.
  const Material copy(m);
  m.SetMainColor(Color::Red());
  EXPECT_EQ(copy.GetColor("_Color"), Color(0.2f, 0.4f, 0.6f));
  EXPECT_EQ(copy.Name(), "Ground");
  EXPECT_EQ(copy.MainTexture(), grass);
}

TEST(MaterialTest, MainTextureIsTheShadersMainTextureProperty) {
  using P = ShaderProperty;
  struct Case {
    const char* What;
    std::shared_ptr<const Engine::Shader> Program;
    const char* Main;
  };
  // A name given at construction wins even over a declared _MainTex. Without one, _MainTex is used
  // wherever it stands in the list, and then a sole texture under another name. A shader with no
  // textures still answers _MainTex, and the material stores a texture there although it is
  // undeclared.
  const Case cases[] = {
      {"the standard shader", Shader::Standard(), "_MainTex"},
      {"a shader without textures", Shader::Find("Unlit/Color"), "_MainTex"},
      {"_MainTex declared after another texture",
       std::make_shared<const Engine::Shader>("Custom/Ramp",
                                              std::vector<P>{P::Texture("_Ramp"), P::Texture("_MainTex")}),
       "_MainTex"},
      {"the only texture under another name",
       std::make_shared<const Engine::Shader>(
           "Custom/Albedo", std::vector<P>{P::Color("_Color", Color::White()), P::Texture("_Albedo")}),
       "_Albedo"},
      {"named at construction",
       std::make_shared<const Engine::Shader>(
           "Custom/Toon", std::vector<P>{P::Texture("_MainTex"), P::Texture("_BaseMap")}, "_BaseMap"),
       "_BaseMap"},
  };
  auto checker = std::make_shared<Texture>("checker", 1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(c.Program->MainTextureName(), c.Main);
    Material m(c.Program);
    m.SetMainTexture(checker);
    EXPECT_EQ(m.GetTexture(c.Main), checker);
    EXPECT_EQ(m.MainTexture(), checker);
  }
  // Changing the shader moves the main texture to the new shader's property.
  Material m(Shader::Standard());
  m.SetMainTexture(checker);
  // This shader's main texture is _Albedo, which was never set, so MainTexture is null. The
  // checker is not moved across: it stays stored under _MainTex.
  m.SetShader(cases[3].Program);
  EXPECT_EQ(m.MainTexture(), nullptr);
  EXPECT_EQ(m.GetTexture("_MainTex"), checker);
}

class RendererMaterialTest : public TestSupport::EngineTest {};

TEST_F(RendererMaterialTest, OwnInstanceOnFirstAccessNoLongerFollowsTheSharedAsset) {
  auto& module = Runtime->Module<RenderModule>();
  std::shared_ptr<Material> shared = module.CreateMaterial("Green", Shader::Standard());
  shared->SetMainColor(Color::Green());
  EXPECT_EQ(module.FindMaterial("Green"), shared);

  auto& a = GameObject::Create("A").AddComponent<MeshRenderer>(shared);
  auto& b = GameObject::Create("B").AddComponent<MeshRenderer>(shared);

  // The first access copies the shared material and later ones return the same copy. From then on
  // SharedMaterial of this renderer gives the copy too, while the other renderer keeps the asset.
  Material* own = a.GetMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(own->MainColor(), Color::Green());
  EXPECT_EQ(a.GetMaterial(), own);
  EXPECT_EQ(a.SharedMaterial().get(), own);
  EXPECT_TRUE(a.HasOwnMaterial());

  own->SetMainColor(Color::Red());
  EXPECT_EQ(shared->MainColor(), Color::Green());
  EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Green());

  // The asset's change reaches b, which still points to it, but not a, whose copy was made while
  // the asset was green.
  shared->SetMainColor(Color::Blue());
  EXPECT_EQ(b.SharedMaterial()->MainColor(), Color::Blue());
  EXPECT_EQ(a.GetMaterial()->MainColor(), Color::Red());

  // Setting a material again drops the instance: the renderer follows the asset once more.
  a.SetMaterial(shared);
  // The instance is dropped by now, so the pointer in own is not used past this point.
  EXPECT_FALSE(a.HasOwnMaterial());
  EXPECT_EQ(a.SharedMaterial(), shared);
}

TEST_F(RendererMaterialTest, PrimitivesDrawWithTheDefaultMaterial) {
  GameObject& cube = CreatePrimitive(PrimitiveType::Cube);
  EXPECT_EQ(cube.Name(), "Cube");
  ASSERT_NE(cube.GetComponent<MeshFilter>(), nullptr);
  EXPECT_EQ(cube.GetComponent<MeshFilter>()->SharedMesh(), Mesh::Builtin(PrimitiveType::Cube));
  auto* renderer = cube.GetComponent<MeshRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->SharedMaterial()->Name(), "Default-Material");
  EXPECT_EQ(Runtime->Module<RenderModule>().Renderers().size(), 1u);
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->IsVisible());
}

}  // namespace
