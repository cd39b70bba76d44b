// An object that answers a maintenance command with an integer and a text argument.
#pragma once

#include <string>

namespace Orin::Core {

class IInspectorCommandObject {
public:
    virtual ~IInspectorCommandObject() = default;
    virtual void ExcuteCommand(int intPara, std::string stringPara) = 0;
};

}  // namespace Orin::Core
