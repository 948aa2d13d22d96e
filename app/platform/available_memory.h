#pragma once
// Memory the system could give this process now without swapping, in
// bytes, or none where the system does not say.

#include <QtGlobal>
#include <optional>

std::optional<qint64> availableMemoryBytes();
