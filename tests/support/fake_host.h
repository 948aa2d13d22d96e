#pragma once
// A host for tests: the PDF page renderer and the window manager (fakes
// where the test needs to watch them), an in-process messenger, a view
// widget and a recorded exit code.

#include "platform/binary_messenger.h"
#include "platform/host.h"
#include "platform/plugin_registry.h"
#include "support/fake_pdf_render.h"
#include "support/fake_window_manager.h"

#include <QWidget>
#include <map>
#include <memory>
#include <optional>

class FakeMessenger : public BinaryMessenger {
public:
    struct Sent {
        std::string channel;
        QByteArray message;
    };
    std::vector<Sent> sent;
    std::map<std::string, Handler> handlers;

    void send(const std::string& channel, const QByteArray& message, Reply reply) override {
        sent.push_back({channel, message});
        auto it = handlers.find(channel);
        if (it == handlers.end()) {
            if (reply) reply(QByteArray());
            return;
        }
        it->second(message, reply ? reply : [](const QByteArray&) {});
    }
    void setMessageHandler(const std::string& channel, Handler handler) override {
        handlers[channel] = std::move(handler);
    }
};

class FakeHost {
public:
    FakeHost();
    ~FakeHost();

    FakePdfRender pdfRender;
    FakeWindowManager windowManager;
    FakeMessenger messenger;
    PluginRegistry plugins;
    std::unique_ptr<QWidget> view;
    std::optional<int> exitCode;
    HostContext context;

    // Plug-ins registered besides the renderer and the window manager (by name).
    void addPlugin(const char* name, Plugin* plugin) { plugins.add(name, plugin); }
};
