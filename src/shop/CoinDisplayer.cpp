#include "shop/CoinDisplayer.h"

#include "framework/BigNumberStringUnited.h"
#include "persistence/PlayerDataObject.h"

double CoinDisplayer::GetCurrentValue() {
    return playerDataObject ? playerDataObject->Data().Coins() : 0;
}

std::string CoinDisplayer::GetString(double value) {
    return Orin::Core::BigNumberStringUnited::ToLargeNumberString(value);
}
