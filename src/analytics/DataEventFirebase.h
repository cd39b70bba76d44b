// Creates the analytics counters and flags that are missing, so no read meets a missing key.
#pragma once

#include <cstdint>

class SaveStore;

class DataEventFirebase {
public:
    // `nowTicks` is the local date-time stored as the creation moment of the day key.
    DataEventFirebase(SaveStore& store, std::int64_t nowTicks);
};
