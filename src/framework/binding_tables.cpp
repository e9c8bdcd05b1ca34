/*
 * Keeps one program-wide pointer to the installed tables without owning them; a later install
 * replaces it.
 */
#include "framework/binding_tables.h"

namespace orvo {

namespace {
const BindingTables*& Current() {
  static const BindingTables* current = nullptr;
  return current;
}
}  // namespace

const BindingTables* BindingTables::Installed() { return Current(); }

void BindingTables::Install(const BindingTables* tables) { Current() = tables; }

}  // namespace orvo
