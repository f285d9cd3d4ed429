#include "nationalfiles/NationalFilesHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(NationalFilesHooks, GetNationalFilesHooks,
                VS_HOOK_FIELD(NationalFilesHooks, unionClubName),
                VS_HOOK_FIELD(NationalFilesHooks, sbuEventTypeCodes),
                VS_HOOK_FIELD(NationalFilesHooks, openUnionUploadPage),
                VS_HOOK_FIELD(NationalFilesHooks, uploadNZBResultFile),
                VS_HOOK_FIELD(NationalFilesHooks, sendNZBResultFile));
// clang-format on
