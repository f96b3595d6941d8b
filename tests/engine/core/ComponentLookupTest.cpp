/*
 * Checks which components a lookup by type returns, and in what order, for exact types, shared
 * bases and an interface that is not itself a component. A table of cases runs each lookup on two
 * objects that carry the same components in different orders, and the results are turned into
 * positions in the component list so that one kind of expectation fits any type. A separate test
 * covers the search across objects and the type checks on a single component.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

namespace {

using namespace Engine;

// Alpha and Beta share this base below Behaviour while Gamma and Absent do not, so a search for it
// has to tell the two groups apart.
class Part : public Behaviour {};
class Alpha final : public Part {};
class Beta final : public Part {};
class Listener {
 public:
  virtual ~Listener() = default;
};
class Gamma final : public Behaviour, public Listener {};
class Absent final : public Behaviour {};

// Positions in an object's component list (0 is its transform).
using Positions = std::vector<std::size_t>;

// Takes addresses as void pointers so that results of unrelated types fit one signature. The
// positions follow the order of found, not that of the component list, so matches returned in the
// wrong order make a case fail.
Positions PositionsOf(const GameObject& o, const std::vector<const void*>& found) {
  Positions result;
  for (const void* f : found) {
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
      const Component* c = o.Components()[i].get();
      // The Listener part of a Gamma need not lie at the same address as its Component part, so a
      // pointer found as Listener is compared with the result of a cross-cast.
      if (f == c || f == dynamic_cast<const Listener*>(c)) {
        result.push_back(i);
      }
    }
  }
  return result;
}

// Wraps the single result as a list of none or one, which gives it the same signature as All.
template <typename T>
std::vector<const void*> First(const GameObject& o) {
  const T* found = o.GetComponent<T>();
  return found != nullptr ? std::vector<const void*>{found} : std::vector<const void*>{};
}

template <typename T>
std::vector<const void*> All(const GameObject& o) {
  std::vector<const void*> result;
  for (const T* t : o.GetComponents<T>()) {
    result.push_back(t);
  }
  return result;
}

struct LookUpCase {
  const char* Name;
  std::function<std::vector<const void*>(const GameObject&)> LookUp;
  // On an object carrying Alpha, Beta, Gamma and one carrying Beta, Gamma, Alpha.
  Positions InAlphaFirst;
  Positions InBetaFirst;
};

void PrintTo(const LookUpCase& c, std::ostream* out) {
  *out << c.Name;
}

class ComponentLookUpTest : public TestSupport::EngineTest,
                            public ::testing::WithParamInterface<LookUpCase> {};

TEST_P(ComponentLookUpTest, FindsTheTypeAndItsDerivedTypesInOrder) {
  const LookUpCase& c = GetParam();
  GameObject& alphaFirst = GameObject::Create("AlphaFirst");
  alphaFirst.AddComponent<Alpha>();
  alphaFirst.AddComponent<Beta>();
  alphaFirst.AddComponent<Gamma>();
  GameObject& betaFirst = GameObject::Create("BetaFirst");
  betaFirst.AddComponent<Beta>();
  betaFirst.AddComponent<Gamma>();
  betaFirst.AddComponent<Alpha>();
  // Twice each: the second answer comes from what the first one learnt.
  for (int round = 0; round < 2; ++round) {
    // Both objects are asked in each round, so a position remembered from one layout and used on
    // the other would show: Beta is at 2 here and at 1 in the other object.
    EXPECT_EQ(PositionsOf(alphaFirst, c.LookUp(alphaFirst)), c.InAlphaFirst) << "round " << round;
    EXPECT_EQ(PositionsOf(betaFirst, c.LookUp(betaFirst)), c.InBetaFirst) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentLookUpTest,
    ::testing::Values(LookUpCase{"ExactType", First<Beta>, {2}, {1}},
                      LookUpCase{"BaseFindsTheFirstDerived", First<Part>, {1}, {1}},
                      LookUpCase{"BehaviourBase", First<Behaviour>, {1}, {1}},
                      LookUpCase{"ComponentBaseFindsTheTransform", First<Component>, {0}, {0}},
                      LookUpCase{"TransformItself", First<Transform>, {0}, {0}},
                      LookUpCase{"InterfaceBesidesComponent", First<Listener>, {3}, {2}},
                      LookUpCase{"TypeNobodyCarries", First<Absent>, {}, {}},
                      LookUpCase{"AllOfABaseInOrder", All<Part>, {1, 2}, {1, 3}},
                      LookUpCase{"AllOfAnInterface", All<Listener>, {3}, {2}},
                      LookUpCase{"AllOfAMissingType", All<Absent>, {}, {}}),
    [](const ::testing::TestParamInfo<LookUpCase>& info) { return std::string(info.param.Name); });

class ComponentTypeLookUpTest : public TestSupport::EngineTest {};

TEST_F(ComponentTypeLookUpTest, FindObjectsOfTypeGathersDerivedComponentsInObjectOrder) {
  GameObject& first = GameObject::Create("First");
  Beta& b1 = first.AddComponent<Beta>();
  first.AddComponent<Gamma>();
  Alpha& a1 = first.AddComponent<Alpha>();
  GameObject& second = GameObject::Create("Second");
  Alpha& a2 = second.AddComponent<Alpha>();
  // Within First the order of adding counts, so b1 precedes a1; a2 follows because its object was
  // created later.
  EXPECT_EQ(FindObjectsOfType<Part>(), (std::vector<Part*>{&b1, &a1, &a2}));
  EXPECT_EQ(FindObjectsOfType<Alpha>(), (std::vector<Alpha*>{&a1, &a2}));
  EXPECT_TRUE(FindObjectsOfType<Absent>().empty());
  EXPECT_EQ(FindObjectsOfType<Listener>().size(), 1u);
  EXPECT_TRUE(a2.Is<Part>());
  EXPECT_FALSE(a2.Is<Beta>());
  EXPECT_EQ(a2.As<Listener>(), nullptr);
}

}  // namespace
