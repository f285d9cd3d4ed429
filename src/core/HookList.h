// The one list of the program's hooks, the seams through which a lower subsystem calls a higher
// one. Every hook object puts itself on it where it is defined (a hook struct's getter is defined
// by VS_DEFINE_HOOKS, a single hook is a ProgramHook, which cannot be made without its name), so
// that no hook escapes the test that the program's own registration fills them all.
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

struct HookState {
    QString name;
    bool set = false;
};

struct HookListEntry {
    QString name;
    // The object's size and what its listed fields add up to: equal when every field is listed.
    std::size_t size = 0;
    std::size_t listedSize = 0;
    std::function<std::vector<HookState>()> states;
    std::function<void()> clear;  // back to empty
};

// Every hook object of the program, in no particular order.
const std::vector<HookListEntry>& ProgramHookList();
bool AddToProgramHookList(HookListEntry entry);

// One field of a hook struct, by its name.
template <class Member>
struct HookField {
    const char* name;
    Member member;
};
// clang-format off
#define VS_HOOK_FIELD(Type, field) HookField<decltype(&Type::field)>{#field, &Type::field}
// clang-format on

template <class Type, class Field>
constexpr std::size_t HookFieldSize(Field Type::*) {
    return sizeof(Field);
}

template <class Type, class... Members>
bool ListHookStruct(const char* name, Type& (*getter)(), std::tuple<HookField<Members>...> fields) {
    HookListEntry entry;
    entry.name = QString::fromLatin1(name);
    entry.size = sizeof(Type);
    entry.listedSize = (HookFieldSize(Members{}) + ... + 0);
    entry.states = [getter, fields] {
        return std::apply(
            [getter](const auto&... field) {
                return std::vector<HookState>{
                    HookState{QString::fromLatin1(field.name), bool(getter().*(field.member))}...};
            },
            fields);
    };
    entry.clear = [getter] { getter() = Type{}; };
    return AddToProgramHookList(std::move(entry));
}

// Defines the getter of a hook struct's one object and lists the object with its fields (each
// given as VS_HOOK_FIELD(Type, field)).
#define VS_DEFINE_HOOKS(Type, getter, ...)              \
    Type& getter() {                                    \
        static Type hooks;                              \
        return hooks;                                   \
    }                                                   \
    [[maybe_unused]] static const bool vsListed##Type = \
        ListHookStruct<Type>(#Type, &getter, std::tuple{__VA_ARGS__})

// A hook that is a single function object of its own, listed under its name when it is made.
template <class Function>
class ProgramHook : public Function {
public:
    explicit ProgramHook(const char* name) {
        AddToProgramHookList(
            {QString::fromLatin1(name), 0, 0,
             [this, name] {
                 return std::vector<HookState>{HookState{QString::fromLatin1(name), bool(*this)}};
             },
             [this] { Function::operator=(nullptr); }});
    }
    ProgramHook(const ProgramHook&) = delete;
    ProgramHook& operator=(const ProgramHook&) = delete;
    using Function::operator=;
};
