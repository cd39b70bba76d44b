// The platform's own review dialog; this platform has none.
#pragma once

class NativeReviewRequest {
public:
    // Whether a native review dialog was asked for.
    static bool RequestReview() { return false; }
};
