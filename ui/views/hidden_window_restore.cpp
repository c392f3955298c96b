#include "ui/views/hidden_window_restore.h"

#include <dlfcn.h>
#include <final/final.h>

#include <algorithm>
#include <vector>

namespace orv {

namespace {

// Places of hidden windows about to go, each given back once already.
std::vector<finalcut::FRect>& Skipped() {
  static std::vector<finalcut::FRect> rects;
  return rects;
}

bool TakeSkipped(const finalcut::FRect& rect) {
  auto& rects = Skipped();
  const auto found = std::find(rects.begin(), rects.end(), rect);
  if (found == rects.end()) return false;
  rects.erase(found);
  return true;
}

}  // namespace

void SkipRestoreOfHidden(finalcut::FWindow* window) {
  if (!window || window->isShown()) return;
  Skipped().push_back(window->getTermGeometryWithShadow());
  for (finalcut::FObject* child : window->getChildren()) {
    if (auto* inner = dynamic_cast<finalcut::FWindow*>(child); inner && !inner->isShown()) {
      Skipped().push_back(inner->getTermGeometryWithShadow());
    }
  }
}

void ForgetSkippedRestores() {
  Skipped().clear();
}

}  // namespace orv

namespace finalcut {

// A window's destruction gives back its cells through this; the library
// calls it through its symbol table. A place given back already is left
// as it is.
void FVTerm::restoreVTerm(const FRect& box) {
  if (orv::TakeSkipped(box)) return;
  static const auto original = reinterpret_cast<void (*)(const FRect&)>(
      dlsym(RTLD_NEXT, "_ZN8finalcut5FVTerm12restoreVTermERKNS_5FRectE"));
  if (original) original(box);
}

}  // namespace finalcut
