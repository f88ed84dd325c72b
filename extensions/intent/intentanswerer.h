#pragma once

#include "core/intentanswer.h"

#include <QString>

#include <functional>
#include <optional>

namespace kv {

class ExtensionGraph;
class IntentHandler;

/**
 * Answers one intent by name: reads the keychain again (a login or logout in the app since the last
 * intent counts), asks the handler for a fresh handler and hands its answer on. None for an intent that
 * has no handler.
 */
class IntentAnswerer {
public:
    using Done = std::function<void(std::optional<IntentAnswer>)>;

    IntentAnswerer(ExtensionGraph &graph, IntentHandler &handler) : m_graph(graph), m_handler(handler) {}

    void answer(const QString &intentName, Done done);

private:
    ExtensionGraph &m_graph;
    IntentHandler &m_handler;
};

} // namespace kv
