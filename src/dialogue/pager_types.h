#pragma once
namespace orvo::content {
class TypeRegistry;
}

namespace orvo {

// The pager's views: PagerView, PagerMainPageView, PagerHintMessageView, PagerHintPageView and
// PagerButtonView.
void RegisterPagerTypes(content::TypeRegistry& registry);

}  // namespace orvo
