#include "nationalfiles/NationalFilesHooks.h"

NationalFilesHooks& GetNationalFilesHooks() {
    static NationalFilesHooks hooks;
    return hooks;
}
