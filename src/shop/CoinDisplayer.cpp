#include "shop/CoinDisplayer.h"

#include "flow/Entry.h"
#include "framework/BigNumberStringUnited.h"
#include "persistence/PlayerDataObject.h"

double CoinDisplayer::GetCurrentValue() {
    const Entry* entry = Entry::Instance();
    return entry && entry->playerDataObject ? entry->playerDataObject->Data().Coins() : 0;
}

std::string CoinDisplayer::GetString(double value) {
    return Orin::Core::BigNumberStringUnited::ToLargeNumberString(value);
}
