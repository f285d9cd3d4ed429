/*
 * Gives the lookups a plain answer whether or not the list loaders have filled their hooks. County
 * names come from this hook set, club names and rank codes from the names hooks; when a hook is
 * empty, each lookup falls back on a fixed value or on the code it was given.
 */
#include "national/MemberData.h"
#include "core/HookList.h"

#include "core/AppContext.h"
#include "core/ConstantTables.h"
#include "names/NamesHooks.h"
#include "platform/Messages.h"

// clang-format off
VS_DEFINE_HOOKS(MemberDataHooks, GetMemberDataHooks,
                VS_HOOK_FIELD(MemberDataHooks, unionMembers),
                VS_HOOK_FIELD(MemberDataHooks, countyNames),
                VS_HOOK_FIELD(MemberDataHooks, ebuClubs),
                VS_HOOK_FIELD(MemberDataHooks, unionClubs),
                VS_HOOK_FIELD(MemberDataHooks, ensureUnionMemberFile),
                VS_HOOK_FIELD(MemberDataHooks, searchMembersByName),
                VS_HOOK_FIELD(MemberDataHooks, getMemberDetails),
                VS_HOOK_FIELD(MemberDataHooks, syncClubMemberList));
// clang-format on

bool EnsureUnionMemberFile(QWidget* owner, int maxAgeDays) {
    const MemberDataHooks& hooks = GetMemberDataHooks();
    // A true result promises a member list to read, so unionMembers must be set as well as the
    // loader.
    if (!hooks.ensureUnionMemberFile || !hooks.unionMembers) {
        MsgBox(ReplaceUnionName(gCurrentClubKey,
                                QStringLiteral("The EBU member list is not available.")),
               MsgStyle::Exclamation);
        return false;
    }
    return hooks.ensureUnionMemberFile(owner, maxAgeDays);
}

QString GetCountyName(const QString& countyCode) {
    if (const auto& counties = GetMemberDataHooks().countyNames) {
        for (const CodeNamePair& county : counties()) {
            // Codes are compared with regard to letter case, and the first match wins.
            if (county.code == countyCode) {
                return county.name;
            }
        }
    }
    return countyCode;
}

QString GetUnionClubName(const QString& clubCode) {
    // A hook that is set decides for itself what an unlisted code gives; this "Unknown" covers the
    // empty hook.
    const auto& clubName = GetNamesHooks().unionClubName;
    return clubName ? clubName(clubCode) : QStringLiteral("Unknown");
}

int GetRankCodeOfName(const QString& rankName) {
    if (const auto& ranks = GetNamesHooks().rankCodes) {
        for (const auto& [name, code] : ranks()) {
            if (name == rankName) {
                return code;
            }
        }
    }
    // Reached both for a name not in the list and for an empty hook, so 0 does not tell the two
    // apart.
    return 0;
}
