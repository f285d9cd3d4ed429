/*
 * Sets up the hook table that other subsystems fill, and looks up rank names through one of its
 * entries.
 */
#include "names/NamesHooks.h"
#include "core/HookList.h"

// clang-format off
VS_DEFINE_HOOKS(NamesHooks, GetNamesHooks,
                VS_HOOK_FIELD(NamesHooks, printNames),
                VS_HOOK_FIELD(NamesHooks, syncMemberList),
                VS_HOOK_FIELD(NamesHooks, openMemberLogin),
                VS_HOOK_FIELD(NamesHooks, importHandicapsFromNgs),
                VS_HOOK_FIELD(NamesHooks, checkMemberNumbers),
                VS_HOOK_FIELD(NamesHooks, lookUpMember),
                VS_HOOK_FIELD(NamesHooks, updateOnlineMemberList),
                VS_HOOK_FIELD(NamesHooks, rankCodes),
                VS_HOOK_FIELD(NamesHooks, unionClubName),
                VS_HOOK_FIELD(NamesHooks, unionClubNumber),
                VS_HOOK_FIELD(NamesHooks, isEventInWlSession),
                VS_HOOK_FIELD(NamesHooks, insertWlPlayerName));
// clang-format on

QString GetRankSymbol(int rankCode)
{
    const NamesHooks& hooks = GetNamesHooks();
    // Calling an empty std::function throws, so the entry is tested first.
    if (hooks.rankCodes) {
        for (const auto& [name, code] : hooks.rankCodes()) {
            if (code == rankCode) {
                // The first entry with the code wins. The name is copied because replace() changes
                // text in place: "Life Star" becomes "Life *".
                return QString(name).replace(QStringLiteral("Star"), QStringLiteral("*"));
            }
        }
    }
    return QStringLiteral(" ");
}
