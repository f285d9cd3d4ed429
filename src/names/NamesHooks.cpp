#include "names/NamesHooks.h"

NamesHooks& GetNamesHooks()
{
    static NamesHooks hooks;
    return hooks;
}

QString GetRankSymbol(int rankCode)
{
    const NamesHooks& hooks = GetNamesHooks();
    if (hooks.rankCodes) {
        for (const auto& [name, code] : hooks.rankCodes()) {
            if (code == rankCode) {
                return QString(name).replace(QStringLiteral("Star"), QStringLiteral("*"));
            }
        }
    }
    return QStringLiteral(" ");
}
