/*
 * Dresses the surroundings of the pitch: four crowded stands with roof lamps, advertising boards
 * and corner floodlights. Stands, lamps and boards are each gathered into one box mesh and drawn
 * with one material, their colours picked by texture coordinates from small painted textures.
 * CreateSharedMaterials must run before Build, which relies on the palette already being on the
 * stands' material. Build does nothing unless the render module is presenting.
 */
#include "game/scene/Stadium.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Runtime.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ProceduralTexture.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shader.h"
#include "game/scene/GameMeshes.h"
#include "game/scene/SharedMaterial.h"

namespace Template::Game::Scripts::Scene::Stadium {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Looked up on each call, so no reference is kept from one runtime to another.
Engine::RenderModule& Render() {
  return Engine::Runtime::Current().Module<Engine::RenderModule>();
}

// The palette of the stands: 16 × 2 texels. Row 0: shirts (0..11), concrete (12), two seat colours (13, 14)
// and the dark of the back walls (15); row 1: skin tones (0..3) and hair (4..6).
constexpr int PaletteWidth = 16;
// Shirts is a count, while the names after it are columns. Concrete equals it because the
// remaining colours start right behind the shirts: Palette reads column 12 as row0Rest[0].
constexpr int Shirts = 12;
constexpr int Concrete = 12;
constexpr int SeatA = 13;
constexpr int SeatB = 14;
constexpr int Wall = 15;
// Skins is again a count, and Hair is the first hair column, just after skin tones 0..3.
constexpr int Skins = 4;
constexpr int Hair = 4;

// Aims at the middle of a texel so that filtering does not blend in its neighbours: column 12 of
// row 0 gives (12.5 / 16, 0.5 / 2) = (0.78125, 0.25).
Vector2 Texel(int index, int row) {
  return {(static_cast<float>(index) + 0.5f) / PaletteWidth, (static_cast<float>(row) + 0.5f) / 2.0f};
}

std::shared_ptr<Engine::Texture> Palette() {
  // Repeated entries weight the crowd: the red stands three times among twelve, so about a quarter
  // of the shirts are red if the draws are even.
  static const Color shirts[Shirts] = {
      Color(0.86f, 0.16f, 0.18f), Color(0.95f, 0.95f, 0.95f), Color(0.15f, 0.35f, 0.85f),
      Color(0.98f, 0.82f, 0.15f), Color(0.86f, 0.16f, 0.18f), Color(0.12f, 0.12f, 0.16f),
      Color(0.15f, 0.35f, 0.85f), Color(0.2f, 0.7f, 0.35f),   Color(0.95f, 0.5f, 0.12f),
      Color(0.6f, 0.25f, 0.7f),   Color(0.86f, 0.16f, 0.18f), Color(0.4f, 0.75f, 0.95f)};
  static const Color row0Rest[4] = {Color(0.62f, 0.62f, 0.64f), Color(0.2f, 0.32f, 0.62f),
                                    Color(0.72f, 0.2f, 0.22f), Color(0.2f, 0.21f, 0.25f)};
  static const Color row1[7] = {Color(0.96f, 0.8f, 0.66f),  Color(0.84f, 0.64f, 0.48f),
                                Color(0.6f, 0.42f, 0.3f),   Color(0.38f, 0.26f, 0.18f),
                                Color(0.18f, 0.12f, 0.08f), Color(0.45f, 0.3f, 0.15f),
                                Color(0.85f, 0.7f, 0.35f)};
  return Engine::MakeTexture("StandsPalette", PaletteWidth, 2, [](float, float, int x, int y) {
    if (y == 0) {
      return x < Shirts ? shirts[x] : row0Rest[x - Shirts];
    }
    // Row 1 has only seven colours, so columns 7..15 are filled with white to stay inside the
    // array; Stand picks none of them.
    return x < 7 ? row1[x] : Color::White();
  });
}

// The capital letters the advertisers' names use, 5 × 7 dots, a row to a byte (its top five bits, left
// first), top row first.
struct Glyph {
  char Letter;
  std::uint8_t Rows[7];
};
// A new advertiser's name needs each of its letters in this table, since Inked leaves a gap for a
// missing one.
constexpr Glyph Glyphs[] = {
    {'A', {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88}}, {'C', {0x78, 0x80, 0x80, 0x80, 0x80, 0x80, 0x78}},
    {'E', {0xF8, 0x80, 0x80, 0xF0, 0x80, 0x80, 0xF8}}, {'G', {0x78, 0x80, 0x80, 0x98, 0x88, 0x88, 0x78}},
    {'I', {0xF8, 0x20, 0x20, 0x20, 0x20, 0x20, 0xF8}}, {'K', {0x88, 0x90, 0xA0, 0xC0, 0xA0, 0x90, 0x88}},
    {'L', {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xF8}}, {'N', {0x88, 0xC8, 0xA8, 0x98, 0x88, 0x88, 0x88}},
    {'O', {0x70, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70}}, {'P', {0xF0, 0x88, 0x88, 0xF0, 0x80, 0x80, 0x80}},
    {'R', {0xF0, 0x88, 0x88, 0xF0, 0xA0, 0x90, 0x88}}, {'S', {0x78, 0x80, 0x80, 0x70, 0x08, 0x08, 0xF0}},
    {'T', {0xF8, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}}, {'U', {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70}},
    {'Y', {0x88, 0x88, 0x50, 0x20, 0x20, 0x20, 0x20}},
};

// Whether dot (column, row) of `letter` is inked; a letter without a glyph is blank.
bool Inked(char letter, int column, int row) {
  for (const Glyph& glyph : Glyphs) {
    if (glyph.Letter == letter) {
      // Column 0 reads bit 7 and column 4 reads bit 3. The row is not checked here, so callers
      // must keep it within 0..6.
      return (glyph.Rows[row] >> (7 - column) & 1) != 0;
    }
  }
  return false;
}

// Eight advertisers side by side, each 192 × 32 texels (the shape of a board): a brand colour with a round
// badge and the brand's name in a light or dark ink, between darker edges.
constexpr int AdvertWidth = 192;
constexpr int AdvertHeight = 32;
// The eight panels form one texture of 1536 × 32 texels, and Boards picks a panel by its eighth of
// the width.
std::shared_ptr<Engine::Texture> Adverts() {
  static const Color brands[8] = {Color(0.85f, 0.1f, 0.15f),  Color(0.1f, 0.3f, 0.75f),
                                  Color(0.98f, 0.75f, 0.1f),  Color(0.1f, 0.55f, 0.3f),
                                  Color(0.1f, 0.1f, 0.12f),   Color(0.95f, 0.45f, 0.1f),
                                  Color(0.55f, 0.15f, 0.65f), Color(0.05f, 0.6f, 0.8f)};
  static constexpr std::string_view names[8] = {"STRIKE", "TARN", "GOALS", "KICKER",
                                                "LIONS",  "PLAY", "NETS",  "SUPER"};
  return Engine::MakeTexture("Adverts", AdvertWidth * 8, AdvertHeight, [](float, float, int x, int y) {
    // Splits the texel column into an advertiser and a place on its board: x = 400 is panel 2, px
    // 16.
    const int panel = x / AdvertWidth;
    const int px = x % AdvertWidth;
    const Color brand = brands[panel];
    // Panel 2 has the bright yellow ground, so its ink is dark; panel 4 is nearly black and gets
    // yellow.
    const bool light = panel == 2;
    const Color ink = light        ? Color(0.1f, 0.1f, 0.12f)
                      : panel == 4 ? Color(0.98f, 0.8f, 0.15f)
                                   : Color::White();
    const float bx = static_cast<float>(px) - 24.0f;
    const float by = static_cast<float>(y) - 16.0f;
    // Squared distances from the badge's centre at (24, 16): the outer radius is about 10.5
    // texels, and even panels leave out the middle up to about 5.5, which makes a ring.
    if (bx * bx + by * by < 110.0f && bx * bx + by * by > (panel % 2 == 0 ? 30.0f : 0.0f)) {
      return ink;
    }
    // The name after the badge, each dot 2 × 2 texels, a letter 14 texels apart; texel rows count up from
    // the board's foot.
    constexpr int Start = 44;
    constexpr int Top = 9;
    const std::string_view name = names[panel];
    // Fourteen texel rows hold seven dot rows of two texels each.
    if (px >= Start && y >= Top && y < Top + 14) {
      const auto letter = static_cast<std::size_t>((px - Start) / 14);
      // A cell of 14 texels is seven dots wide, five for the glyph and two as the gap. With px =
      // 60 the distance from Start is 16, so this is letter 1, column 1.
      const int column = (px - Start) % 14 / 2;
      // The length test comes first, so the name is not indexed past its end. Glyph rows run
      // downwards while y runs up, hence the flip: y = 9 reads row 6 and y = 22 reads row 0.
      if (letter < name.size() && column < 5 && Inked(name[letter], column, 6 - (y - Top) / 2)) {
        return ink;
      }
    }
    // The lowest and highest three texel rows are the brand colour at 60 percent.
    return y < 3 || y >= AdvertHeight - 3 ? Color(brand.r * 0.6f, brand.g * 0.6f, brand.b * 0.6f) : brand;
  });
}

// One stand: `rows` steps rising away from the pitch from `front` (its front's middle, on the ground) along
// `outward`, `length` long, with a seat on every step and most seats taken.
void Stand(GameMeshes::BoxMesh& mesh, const Vector3& front, float yawDegrees, float length, int rows,
           int seed) {
  // RoofLamps repeats Depth, Rise and Base as plain numbers, so a change here must be made there
  // too or the lamps leave the roof.
  constexpr float Depth = 0.95f;
  constexpr float Rise = 0.55f;
  constexpr float Base = 1.3f;
  constexpr float Spacing = 0.62f;
  const float yaw = yawDegrees * Engine::Mathf::Deg2Rad;
  // Yaw 0 gives outward +z and along +x; yaw 90 gives outward +x and along -z. The two stay at
  // right angles for any yaw.
  const Vector3 outward{std::sin(yaw), 0.0f, std::cos(yaw)};
  const Vector3 along{std::cos(yaw), 0.0f, -std::sin(yaw)};
  // Only whole seats count: a length of 30 gives 48 seats, and the remaining 0.24 stays free at
  // the far end of the row.
  const int seats = static_cast<int>(length / Spacing);
  for (int r = 0; r < rows; ++r) {
    const float top = Base + static_cast<float>(r) * Rise;
    const Vector3 step = front + outward * (Depth * (static_cast<float>(r) + 0.5f));
    // Each step is a solid block from the ground up to its top, so no gap shows under the higher
    // rows. Tops run from 1.3 in row 0 to 7.35 in row 11.
    mesh.Box(step + Vector3(0.0f, top * 0.5f, 0.0f), {length, top, Depth}, yawDegrees, Texel(Concrete, 0));
    for (int s = 0; s < seats; ++s) {
      const float offset = (static_cast<float>(s) + 0.5f) * Spacing - length * 0.5f;
      // The seat is set slightly back from the middle of the step, at the height of its top.
      const Vector3 seat = step + along * offset + outward * 0.12f + Vector3(0.0f, top, 0.0f);
      // Blocks of seat colours, as stands are painted; a seat shows only where nobody sits on it.
      const int block = (s / 12 + r / 4) % 2;
      // One draw settles both questions: below 0.12 the seat is empty, above 0.8 its owner stands,
      // and in between they sit. The seed shifts the column by 1000, which keeps the stands' draws
      // apart while a row has fewer than 1000 seats.
      const float luck = Engine::Grain(s + seed * 1000, r);
      if (luck < 0.12f) {
        mesh.Box(seat + Vector3(0.0f, 0.12f, 0.0f), {0.48f, 0.24f, 0.4f}, yawDegrees,
                 Texel(block == 0 ? SeatA : SeatB, 0));
        continue;
      }
      // The remainder guards against a draw of exactly 1, which would give 12 and dress someone in
      // concrete. Shirt, skin, hair and turn each use other multipliers so that they do not vary
      // in step.
      const int shirt = static_cast<int>(Engine::Grain(s * 7 + seed, r * 13 + 5) * Shirts) % Shirts;
      const int skin = static_cast<int>(Engine::Grain(s + 11, r * 3 + seed) * Skins) % Skins;
      const int hair = Hair + static_cast<int>(Engine::Grain(s * 5, r + seed * 7) * 3.0f) % 3;
      // Some stand up, the rest sit; everyone turns a little their own way.
      const float tall = luck > 0.8f ? 0.25f : 0.0f;
      // The draw is centred on zero before scaling, so a turn is at most 15 degrees either way if
      // draws lie within 0..1.
      const float turn = yawDegrees + (Engine::Grain(s * 3, r * 11 + seed) - 0.5f) * 30.0f;
      const Vector3 body = seat + Vector3(0.0f, 0.38f + tall, 0.0f) + outward * 0.02f;
      // The head offset below follows this height so that the head rests on the body: seated, 0.25
      // + 0.13 = 0.38; standing, 0.3125 + 0.13 = 0.4425.
      mesh.Box(body, {0.42f, 0.5f + tall * 0.5f, 0.28f}, turn, Texel(shirt, 0));
      // The head, its top the hair's colour.
      mesh.Box(body + Vector3(0.0f, 0.38f + tall * 0.25f, 0.0f), {0.22f, 0.26f, 0.22f}, turn, Texel(skin, 1),
               Texel(hair, 1));
    }
  }
  // The back wall above the last row, and a roof reaching over the top rows.
  const float top = Base + static_cast<float>(rows) * Rise;
  // The extra 0.3 is half the wall's thickness, so its front face meets the back of the last step.
  // With twelve rows the wall's middle is 11.7 behind the front and its top is at 10.4.
  const Vector3 back = front + outward * (Depth * static_cast<float>(rows) + 0.3f);
  mesh.Box(back + Vector3(0.0f, (top + 2.5f) * 0.5f, 0.0f), {length + 1.0f, top + 2.5f, 0.6f}, yawDegrees,
           Texel(Wall, 0));
  // The roof runs from 5.2 in front of the wall's middle to 0.2 behind it, covering about the last
  // five of twelve rows. Its underside lies slightly below the wall's top, which closes the joint.
  mesh.Box(back - outward * 2.5f + Vector3(0.0f, top + 2.6f, 0.0f), {length + 1.0f, 0.25f, 5.4f}, yawDegrees,
           Texel(Wall, 0));
}

// Lamps along the front of a stand's roof (as Stand builds it), lighting the pitch.
void RoofLamps(GameMeshes::BoxMesh& mesh, const Vector3& front, float yawDegrees, float length, int rows) {
  const float yaw = yawDegrees * Engine::Mathf::Deg2Rad;
  const Vector3 outward{std::sin(yaw), 0.0f, std::cos(yaw)};
  const Vector3 along{std::cos(yaw), 0.0f, -std::sin(yaw)};
  // The same height that Stand computes for its roof, so `front`, the yaw, `length` and `rows`
  // must match the stand's.
  const float top = 1.3f + static_cast<float>(rows) * 0.55f;
  const Vector3 edge =
      front + outward * (0.95f * static_cast<float>(rows) + 0.3f - 5.0f) + Vector3(0.0f, top + 2.35f, 0.0f);
  // Lamps sit 3 apart, starting 1.5 in from the end: a length of 30 gives ten, from -13.5 to 13.5.
  for (float offset = -length * 0.5f + 1.5f; offset < length * 0.5f - 1.0f; offset += 3.0f) {
    mesh.Box(edge + along * offset, {1.2f, 0.3f, 0.35f}, yawDegrees, {0.5f, 0.5f});
  }
}

// Sets a straight row of boards centred on `middle`. `first` chooses the advert the row begins
// with, so that different sides can start differently.
void Boards(GameMeshes::BoxMesh& mesh, const Vector3& middle, float yawDegrees, float length, int first) {
  constexpr float Segment = 6.0f;
  const float yaw = yawDegrees * Engine::Mathf::Deg2Rad;
  const Vector3 along{std::cos(yaw), 0.0f, -std::sin(yaw)};
  // Only whole boards are placed, and the row is centred by their count rather than by `length`:
  // 40 gives six boards, with centres from -15 to 15.
  const int count = static_cast<int>(length / Segment);
  for (int i = 0; i < count; ++i) {
    const float offset =
        (static_cast<float>(i) + 0.5f) * Segment - static_cast<float>(count) * Segment * 0.5f;
    // Wraps round after the eighth advert: a row starting at 5 shows 5, 6, 7, 0 and so on.
    const int panel = (first + i) % 8;
    // Each board is 0.08 shorter than its segment, leaving a thin gap. The inset of 0.002 is about
    // three texels of the 1536, which keeps the neighbouring advert from bleeding in at the ends.
    mesh.Panel(middle + along * offset + Vector3(0.0f, 0.5f, 0.0f), {Segment - 0.08f, 0.9f, 0.12f},
               yawDegrees, static_cast<float>(panel) / 8.0f + 0.002f,
               static_cast<float>(panel + 1) / 8.0f - 0.002f);
  }
}

// Creates a child that draws the mesh with the material. It is left at its default local
// transform, so the caller places it through the returned reference.
GameObject& Drawn(GameObject& parent, const std::string& name, std::shared_ptr<const Engine::Mesh> mesh,
                  std::shared_ptr<Engine::Material> material) {
  GameObject& object = GameObject::Create(name);
  object.GetTransform().SetParent(&parent.GetTransform(), false);
  object.AddComponent<Engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  object.AddComponent<Engine::MeshRenderer>(std::move(material));
  return object;
}

// `foot` is in the parent's space and marks the pole's base. The lamps sit on the head's -z side,
// so a caller must add half a turn to the direction they should face.
void Floodlight(GameObject& parent, const Vector3& foot, float yawDegrees) {
  const auto steel = SharedMaterial("FloodSteel", Color(0.55f, 0.57f, 0.6f));
  const auto lamp = SharedMaterial("FloodLamp", Color(1.0f, 1.0f, 0.95f), Color(0.85f, 0.85f, 0.8f));
  constexpr float Height = 22.0f;
  GameObject& pole =
      Drawn(parent, "FloodPole", Engine::Mesh::Builtin(Engine::PrimitiveType::Cylinder), steel);
  pole.GetTransform().SetLocalPosition(foot + Vector3(0.0f, Height * 0.5f, 0.0f));
  // The vertical scale is half the height because the built-in cylinder is taken as two units
  // tall: 11 gives 22.
  pole.GetTransform().SetLocalScale({0.6f, Height * 0.5f, 0.6f});
  GameObject& head = Drawn(parent, "FloodHead", Engine::Mesh::Builtin(Engine::PrimitiveType::Cube), steel);
  head.GetTransform().SetLocalPosition(foot + Vector3(0.0f, Height, 0.0f));
  head.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(20.0f, yawDegrees, 0.0f));
  head.GetTransform().SetLocalScale({5.0f, 3.0f, 0.5f});
  GameObject& lamps = Drawn(head, "FloodLamps", Engine::Mesh::Builtin(Engine::PrimitiveType::Cube), lamp);
  // The lamps inherit the head's scale, so this -0.6 becomes -0.3 in depth. The panel then reaches
  // from 0.2 to 0.4 in front of the head's middle, past its face at 0.25.
  lamps.GetTransform().SetLocalPosition({0.0f, 0.0f, -0.6f});
  lamps.GetTransform().SetLocalScale({0.9f, 0.85f, 0.4f});
}

}  // namespace

// Runs whether or not anything is presented, so that a preset can find these materials in a
// headless run too. The texture check makes repeated calls harmless.
void CreateSharedMaterials() {
  // The palette is a handful of texels, cheap enough to paint before the ambience preset names it.
  if (Render().FindTexture("StandsPalette") == nullptr) {
    Render().AddTexture(Palette());
  }
  // White leaves the palette's colours unchanged until the material is recoloured.
  SharedMaterial("Stands", Color::White())->SetMainTexture(Render().FindTexture("StandsPalette"));
  SharedMaterial("FloodLamp", Color(1.0f, 1.0f, 0.95f), Color(0.85f, 0.85f, 0.8f));
}

void Build(GameObject& parent) {
  // The stadium is only for show, so a run without a presented picture skips its thousands of
  // boxes and the advert texture.
  if (!Render().Presented()) {
    return;
  }
  GameObject& stadium = GameObject::Create("Stadium");
  stadium.GetTransform().SetParent(&parent.GetTransform(), false);

  // The grass beyond the mown pitch, out to the stands.
  GameObject& apron = Drawn(stadium, "Apron", Engine::Mesh::Builtin(Engine::PrimitiveType::Cube),
                            Render().FindMaterial("GrassDark"));
  // The apron's top is at -0.06, a little below ground level, so it does not fight with surfaces
  // drawn at zero. The added 4 in its size carries it 2 units under the stands on each side.
  apron.GetTransform().SetLocalPosition({(FarEndX + NearEndX) * 0.5f, -0.16f, 0.0f});
  apron.GetTransform().SetLocalScale({NearEndX - FarEndX + 4.0f, 0.2f, SideZ * 2.0f + 4.0f});

  GameMeshes::BoxMesh stands("Stands");
  // Two boxes a person, four stands of twelve rows of about eighty.
  stands.Reserve(4 * 12 * 80 * 2);
  // Every stand is 2 shorter than its side, one unit at each end, which keeps neighbours apart at
  // the corners.
  const float sideLength = NearEndX - FarEndX - 2.0f;
  const float endLength = SideZ * 2.0f - 2.0f;
  const float middleX = (FarEndX + NearEndX) * 0.5f;
  // Each yaw points outward from the pitch: -90 is -x, 90 is +x, 0 is +z and 180 is -z. The
  // differing last arguments give each stand its own crowd.
  Stand(stands, {FarEndX, 0.0f, 0.0f}, -90.0f, endLength, 12, 1);
  Stand(stands, {NearEndX, 0.0f, 0.0f}, 90.0f, endLength, 12, 2);
  Stand(stands, {middleX, 0.0f, SideZ}, 0.0f, sideLength, 12, 3);
  Stand(stands, {middleX, 0.0f, -SideZ}, 180.0f, sideLength, 12, 4);
  Drawn(stadium, "Stands", stands.Done(), SharedMaterial("Stands", Color::White()));
  GameMeshes::BoxMesh lamps("RoofLamps");
  // These calls repeat the placement of the four stands above; move one without the other and its
  // lamps hang in the air.
  RoofLamps(lamps, {FarEndX, 0.0f, 0.0f}, -90.0f, endLength, 12);
  RoofLamps(lamps, {NearEndX, 0.0f, 0.0f}, 90.0f, endLength, 12);
  RoofLamps(lamps, {middleX, 0.0f, SideZ}, 0.0f, sideLength, 12);
  RoofLamps(lamps, {middleX, 0.0f, -SideZ}, 180.0f, sideLength, 12);
  Drawn(stadium, "RoofLamps", lamps.Done(),
        SharedMaterial("FloodLamp", Color(1.0f, 1.0f, 0.95f), Color(0.85f, 0.85f, 0.8f)));

  GameMeshes::BoxMesh boards("Boards");
  // The boards stand 1.5 inside the stands' fronts, and their rows are shortened by 4 to stay
  // clear of each other at the corners.
  Boards(boards, {FarEndX + 1.5f, 0.0f, 0.0f}, -90.0f, endLength - 4.0f, 0);
  Boards(boards, {NearEndX - 1.5f, 0.0f, 0.0f}, 90.0f, endLength - 4.0f, 3);
  Boards(boards, {middleX, 0.0f, SideZ - 1.5f}, 0.0f, sideLength - 4.0f, 5);
  Boards(boards, {middleX, 0.0f, -SideZ + 1.5f}, 180.0f, sideLength - 4.0f, 1);
  auto boardsMaterial = SharedMaterial("AdBoards", Color::White());
  // The adverts are painted only here, after the presented check, since nothing else needs the
  // texture.
  boardsMaterial->SetMainTexture(Adverts());
  Drawn(stadium, "Boards", boards.Done(), boardsMaterial);

  // One tower for each corner, 2 units outside the lines where the stands begin.
  for (const float x : {FarEndX - 2.0f, NearEndX + 2.0f}) {
    for (const float z : {-SideZ - 2.0f, SideZ + 2.0f}) {
      // Each tower's lamps face the middle of the pitch.
      const float yaw = std::atan2(middleX - x, -z) * Engine::Mathf::Rad2Deg;
      // The yaw points the head's +z at the middle; the half turn brings the lamps on its -z side
      // round to face there instead.
      Floodlight(stadium, {x, 0.0f, z}, yaw + 180.0f);
    }
  }
}

}  // namespace Template::Game::Scripts::Scene::Stadium
