// A path split the way the save file's neighbours need it: the folder whose entries a rename
// changes, and the name inside it.
#pragma once

#include <string>

namespace juegoquiz {

// "." for a bare name, "/" for a name at the root.
std::string carpetaDe(const std::string& ruta);
// The last component.
std::string nombreDe(const std::string& ruta);

}  // namespace juegoquiz
