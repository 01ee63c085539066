// The names that entries refer to, resolved once every entry is known: each field, call and
// animator parameter that names an object or a template gets the entry it stands for (an
// EntryRef in the SceneDoc), after the checks that it stands for exactly one entry of the
// right sort.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/Entry.h"
#include "host/scene/Names.h"

namespace host::scene {

// The roots of "templates" (its entries without a parent) by name. Templates are spawned by
// name, so the names of their roots must be unique, referred to or not.
NameScope templateRoots(const EntryList& templates, std::size_t names, const Source& source);

// Resolves the references of every entry of `objects`, then of `templates`, whose roots are
// `templateRoot`, in the scopes of `scopes` (host/scene/Names.h).
void resolveReferences(EntryList& objects, EntryList& templates,
                       const std::vector<std::uint32_t>& templateRoot, const Scopes& scopes,
                       const NameTable& names, const Source& source);

}  // namespace host::scene
