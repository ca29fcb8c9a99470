#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>

namespace kaver::testing
{
// Sets the environment that names the user's languages on Linux (LANGUAGE and LANG, nullptr
// unsets; LC_ALL and LC_MESSAGES unset) and puts the old values back at the end of the scope.
class ScopedLanguage
{
public:
    ScopedLanguage (const char* language, const char* lang)
    {
        set ("LANGUAGE", language);
        set ("LC_ALL", nullptr);
        set ("LC_MESSAGES", nullptr);
        set ("LANG", lang);
    }

    ~ScopedLanguage()
    {
        for (const auto& [name, value] : saved)
            set (name, value.has_value() ? value->c_str() : nullptr);
    }

    ScopedLanguage (const ScopedLanguage&) = delete;
    ScopedLanguage& operator= (const ScopedLanguage&) = delete;

private:
    static std::optional<std::string> read (const char* name)
    {
        if (const auto* value = std::getenv (name))
            return value;
        return std::nullopt;
    }

    static void set (const char* name, const char* value)
    {
        if (value != nullptr)
            setenv (name, value, 1);
        else
            unsetenv (name);
    }

    const std::pair<const char*, std::optional<std::string>> saved[4] {
        { "LANGUAGE", read ("LANGUAGE") },
        { "LC_ALL", read ("LC_ALL") },
        { "LC_MESSAGES", read ("LC_MESSAGES") },
        { "LANG", read ("LANG") },
    };
};
} // namespace kaver::testing
