/*
 * Scopes nest: each takes a fresh number and restores the outer one when it ends.
 */
#include "shell/EventDelivery.h"

namespace eventDelivery {
namespace {
quint64 g_lastNumber = 0;
quint64 g_current = 0;
} // namespace

quint64 current() { return g_current; }

Scope::Scope() : m_outer(g_current) { g_current = ++g_lastNumber; }

Scope::~Scope() { g_current = m_outer; }

} // namespace eventDelivery
