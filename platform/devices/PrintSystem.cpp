/*
 * Holds the print system's answer time limit, a count of calls still running, and a CUPS
 * connection that can be abandoned. Connection opens an http link to the configured scheduler
 * within that limit, then has libcups ask keepWaiting after every tenth of a second of silence;
 * once the giveUp function says true, the request in progress is dropped and m_gaveUp is set.
 */
#include "platform/devices/PrintSystem.h"

#include "platform/devices/CupsApi.h"

#include <QElapsedTimer>

namespace printSystem {
namespace {

constexpr int kDefaultAnswerTimeoutMs = 10000;
// How often libcups asks whether to go on waiting while the scheduler is silent.
constexpr double kSilenceCheckSeconds = 0.1;

std::atomic<int> g_answerTimeoutMs{0};
std::atomic<int> g_runningCalls{0};

} // namespace

int answerTimeoutMs()
{
    // Zero or a negative test value means the ten-second default.
    const int forTests = g_answerTimeoutMs;
    return forTests > 0 ? forTests : kDefaultAnswerTimeoutMs;
}

void setAnswerTimeoutForTests(int milliseconds) { g_answerTimeoutMs = milliseconds; }

AppError notAnswering()
{
    return AppError(ErrorNumber::PrinterError,
                    QStringLiteral("The printer does not answer. Please check that it is switched on and try again."));
}

int runningCalls() { return g_runningCalls; }

RunningCall::RunningCall() { ++g_runningCalls; }
RunningCall::~RunningCall() { --g_runningCalls; }

std::function<bool()> deadlineFromNow()
{
    // Shared, so every copy of the returned function reads one timer; the limit is fixed when the
    // deadline is made.
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const int limit = answerTimeoutMs();
    return [clock, limit] { return clock->elapsed() > limit; };
}

Connection::Connection(std::function<bool()> giveUp) : m_giveUp(std::move(giveUp))
{
    const CupsApi* cups = cupsApiIfLoaded();
    if (!cups)
        throw AppError(ErrorNumber::PrinterError,
                       QStringLiteral("The printing library (libcups) could not be loaded: ") + cupsApiError());
    m_http = cups->httpConnect2(cups->cupsServer(), cups->ippPort(), nullptr, AF_UNSPEC, cups->cupsEncryption(), 1,
                                answerTimeoutMs(), nullptr);
    if (!m_http)
        throw notAnswering();
    // `this` is libcups's user data here, so the Connection must stay at one address while m_http
    // is open.
    cups->httpSetTimeout(m_http, kSilenceCheckSeconds, &Connection::keepWaiting, this);
}

Connection::~Connection() { cupsApi().httpClose(m_http); }

int Connection::keepWaiting(http_t*, void* connection)
{
    auto* self = static_cast<Connection*>(connection);
    if (!self->m_giveUp())
        return 1;
    self->m_gaveUp = true;
    return 0;
}

} // namespace printSystem
