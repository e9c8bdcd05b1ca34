/*
 * Holds one shared Assets pointer and a count that goes up with every Install, even of the same
 * pointer.
 */
#include "content/resources.h"

namespace orvo::content {
namespace {
Assets* g_installed = nullptr;
std::uint64_t g_installation = 0;
}  // namespace

void Resources::Install(Assets* assets) {
  g_installed = assets;
  ++g_installation;
}
Assets* Resources::installed() { return g_installed; }
std::uint64_t Resources::installation() { return g_installation; }

}  // namespace orvo::content
