#include "content/resources.h"

namespace orvo::content {
namespace {
Assets* g_installed = nullptr;
}

void Resources::Install(Assets* assets) { g_installed = assets; }
Assets* Resources::installed() { return g_installed; }

}  // namespace orvo::content
