orvo-save 1 93 e992d6c19ed2f1e3
{"1":{"version":"3","storyBundleId":"1"},"global":{"version":"3","currentStoryBundleId":"1"}}