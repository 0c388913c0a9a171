/*
 * Checks ownership in TComponent through a subclass that logs its name in a shared list when
 * destroyed. Deleting an owner destroys what it owns, last created first, and each owned
 * component's own components after it. A deleted component drops out of its owner's list, and
 * SetName refuses a name already held under the same owner.
 */
#include "components/component.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> destroyed;

class TLoggedComponent : public TComponent {
 public:
  TLoggedComponent(TComponent* owner, std::string name) : TComponent(owner) { SetName(name); }
  // This body runs before TComponent's destructor, so a component logs before its own components
  // go: hence Owner before C, and B before B1.
  ~TLoggedComponent() override { destroyed.push_back(Name()); }
};

TEST(Component, OwnerDestroysWhatItOwnsLastCreatedFirst) {
  destroyed.clear();
  auto* owner = new TLoggedComponent(nullptr, "Owner");
  new TLoggedComponent(owner, "A");
  auto* b = new TLoggedComponent(owner, "B");
  new TLoggedComponent(b, "B1");
  new TLoggedComponent(owner, "C");
  delete owner;
  EXPECT_EQ(destroyed, (std::vector<std::string>{"Owner", "C", "B", "B1", "A"}));
}

TEST(Component, ADestroyedComponentLeavesItsOwner) {
  TComponent owner(nullptr);
  auto* a = new TLoggedComponent(&owner, "A");
  new TLoggedComponent(&owner, "B");
  delete a;
  ASSERT_EQ(owner.ComponentCount(), 1);
  EXPECT_EQ(owner.Components(0)->Name(), "B");
  EXPECT_EQ(owner.FindComponent("A"), nullptr);
}

TEST(Component, NamesAreUniqueAmongTheOwnersComponents) {
  TComponent owner(nullptr);
  new TLoggedComponent(&owner, "Edit1");
  auto* other = new TLoggedComponent(&owner, "Edit2");
  EXPECT_THROW(other->SetName("Edit1"), EComponentError);
  EXPECT_EQ(other->Name(), "Edit2");
  EXPECT_EQ(owner.FindComponent("Edit2"), other);
}

}  // namespace
