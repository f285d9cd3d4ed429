#include "national/ServiceProgress.h"

#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(ServiceProgressHooks, GetServiceProgressHooks,
                VS_HOOK_FIELD(ServiceProgressHooks, listDownload),
                VS_HOOK_FIELD(ServiceProgressHooks, memberDetails));
// clang-format on
