#include "devtools/panel/ui_develop.h"

namespace lh {

// TODO(devtools): bind the tests and diagnostics; until then the panel shows none of them.
void UIDevelop::BindDiagnostics() {}

// TODO(devtools): refresh the tests and diagnostics; until then there is nothing to refresh.
void UIDevelop::RefreshDiagnostics() {}

}  // namespace lh
