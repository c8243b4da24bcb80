// Shared helpers of the test suite (headless scene fixture and friends).
