#include "cli/version.h"

namespace tabrelix {

std::string_view versionText() {
  return "tabrelix " TABRELIX_VERSION;
}

}  // namespace tabrelix
