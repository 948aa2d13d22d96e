#pragma once
// The plug-ins that the host registers, in the order it registered them.
// A plug-in is looked up by its name; the name fixes its interface.

#include <string>
#include <utility>
#include <vector>

class Plugin {
public:
    virtual ~Plugin() = default;
};

class PluginRegistry {
public:
    void add(std::string name, Plugin* plugin) { _plugins.emplace_back(std::move(name), plugin); }

    template <class T>
    T* get(const std::string& name) const {
        for (const auto& [n, p] : _plugins)
            if (n == name) return static_cast<T*>(p);
        return nullptr;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : _plugins) out.push_back(entry.first);
        return out;
    }

private:
    std::vector<std::pair<std::string, Plugin*>> _plugins;
};

namespace plugin_names {
inline constexpr const char* kPdfRender = "pdf_render";
inline constexpr const char* kScreenInfo = "screen_info";
inline constexpr const char* kUrlLauncher = "url_launcher";
inline constexpr const char* kWindowManager = "window_manager";
}
