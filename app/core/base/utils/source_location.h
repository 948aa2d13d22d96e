#pragma once
// The caller's place in the code. std::source_location where the standard
// library can provide it; clang 14 over libstdc++ (the fuzz build) lacks the
// builtin it needs, so there the same three facts come from the older
// builtins.

#include <cstdint>
#if __has_include(<source_location>)
#include <source_location>
#endif

#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
struct SourceLocation {
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        SourceLocation where;
        where._file = file;
        where._function = function;
        where._line = line;
        return where;
    }
    constexpr const char* file_name() const noexcept { return _file; }
    constexpr const char* function_name() const noexcept { return _function; }
    constexpr std::uint_least32_t line() const noexcept { return _line; }
    constexpr std::uint_least32_t column() const noexcept { return 0; }

private:
    const char* _file = "";
    const char* _function = "";
    std::uint_least32_t _line = 0;
};
#endif
