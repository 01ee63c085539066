/*
 * Checks that the registry of component classes matches names exactly, refuses a repeated name,
 * keeps its entries in place and names the field kinds apart. The tests build small classes with
 * one helper, add them, and compare the pointers that lookups return with the entries themselves,
 * so a lookup that returned a copy would fail. They share no state.
 */
#include "host/Registry.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

host::ComponentClass named(std::string name) {
  host::ComponentClass cls;
  cls.name = std::move(name);
  // The names are chosen to trip a loose match: two fields differ only in case, and one method's
  // name begins the other's.
  cls.fields = {{"Canvas", host::FieldKind::Object, {}}, {"canvas", host::FieldKind::Int, {}}};
  cls.methods = {{"Tocar", false, {}}, {"TocarCon", true, {}}};
  return cls;
}

TEST(Registry, FindsClassesFieldsAndMethodsByExactName) {
  host::Registry registry;
  registry.add(named("Uno"));
  registry.add(named("Dos"));
  const host::ComponentClass* dos = registry.find("Dos");
  ASSERT_NE(dos, nullptr);
  EXPECT_EQ(dos, registry.classes()[1].get());
  EXPECT_EQ(registry.find("dos"), nullptr);
  EXPECT_EQ(registry.find("Do"), nullptr);

  EXPECT_EQ(dos->field("Canvas"), &dos->fields[0]);
  EXPECT_EQ(dos->field("canvas"), &dos->fields[1]);
  EXPECT_EQ(dos->field("Canva"), nullptr);
  EXPECT_EQ(dos->method("TocarCon"), &dos->methods[1]);
  EXPECT_EQ(dos->method("Tocar"), &dos->methods[0]);
  EXPECT_EQ(dos->method("tocar"), nullptr);
}

TEST(Registry, RefusesASecondClassOfTheSameName) {
  host::Registry registry;
  registry.add(named("Uno"));
  const host::ComponentClass* first = registry.find("Uno");
  EXPECT_THROW(registry.add(named("Uno")), std::logic_error);
  // The refusal must leave the first class untouched and still registered.
  EXPECT_EQ(registry.find("Uno"), first);
  EXPECT_EQ(registry.classes().size(), 1u);
}

TEST(Registry, KeepsClassAddressesAsClassesAreAdded) {
  host::Registry registry;
  registry.add(named("Uno"));
  const host::FieldDef* field = registry.find("Uno")->field("Canvas");
  // Enough additions to make a growing container move its elements; pointers taken earlier must
  // survive that.
  for (int i = 0; i < 50; ++i) registry.add(named("C" + std::to_string(i)));
  EXPECT_EQ(registry.find("Uno")->field("Canvas"), field);
}

TEST(Registry, NamesEveryFieldKindDistinctly) {
  using K = host::FieldKind;
  std::set<std::string_view> names;
  for (K k : {K::Bool, K::Int, K::Float, K::Text, K::Object, K::Label, K::Template})
    names.insert(host::fieldKindName(k));
  // A set drops repeats, so seven kinds give seven entries only if no two share a name.
  EXPECT_EQ(names.size(), 7u);
  EXPECT_EQ(names.count(""), 0u);
}

}  // namespace
