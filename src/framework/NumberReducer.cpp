#include "framework/NumberReducer.h"

#include "framework/InvariantNumberFormat.h"

namespace Orin::Core::Architecture::Helper {
namespace {

std::string Reduce(float value, float unit, const char* letter) {
    if (value >= unit) {
        const float quotient = value / unit;  // in single precision, as the float it is
        return InvariantNumberFormat::ZeroPadded(quotient, 2) + letter;
    }
    return InvariantNumberFormat::General(value);
}

}  // namespace

std::string NumberReducer::ToMegaFormat(float value) {
    return Reduce(value, OneMega, "M");
}
std::string NumberReducer::ToKiloFormat(float value) {
    return Reduce(value, OneKilo, "K");
}

}  // namespace Orin::Core::Architecture::Helper
