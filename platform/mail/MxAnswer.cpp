/*
 * Parses a raw DNS answer with the resolver library's ns_ functions, walking the answer section
 * and keeping the MX host of lowest preference. Any record that cannot be read makes the whole
 * result Malformed, the default Result.
 */
#include "platform/mail/MxAnswer.h"

#include <arpa/nameser.h>
#include <resolv.h>

#include <limits>

namespace mxAnswer {

Result bestExchange(const QByteArray& answer)
{
    const auto* message = reinterpret_cast<const unsigned char*>(answer.constData());
    ns_msg parsed;
    if (answer.isEmpty() || ns_initparse(message, static_cast<int>(answer.size()), &parsed) < 0)
        return {};

    // bestPreference starts above any 16-bit value so that the first real MX wins, and the strict
    // comparison below keeps the earliest of equal preferences.
    Result best{Result::Kind::NoRecords, {}};
    int bestPreference = std::numeric_limits<int>::max();
    bool nullMx = false;
    const int count = ns_msg_count(parsed, ns_s_an);
    for (int i = 0; i < count; ++i) {
        ns_rr record;
        if (ns_parserr(&parsed, ns_s_an, i, &record) < 0)
            return {};
        if (ns_rr_type(record) != ns_t_mx || ns_rr_class(record) != ns_c_in)
            continue;
        // The rdata must hold the 2-byte preference and at least one byte of name.
        if (ns_rr_rdlen(record) < 3)
            return {};
        const unsigned char* data = ns_rr_rdata(record);
        // The preference is big-endian: bytes 0x00 0x0a give 10.
        const int preference = (data[0] << 8) | data[1];
        char name[NS_MAXDNAME];
        // Names may be compressed pointers into the whole message, hence the message's start and
        // end.
        if (dn_expand(ns_msg_base(parsed), ns_msg_end(parsed), data + 2, name, sizeof name) < 0)
            return {};
        const QString host = QString::fromLatin1(name);
        // The root name marks a null MX; it takes no part in choosing.
        if (host.isEmpty() || host == QLatin1String(".")) {
            nullMx = true;
            continue;
        }
        if (preference < bestPreference) {
            bestPreference = preference;
            best = {Result::Kind::Exchange, host};
        }
    }
    // NoMail only when no real exchanger was found; a null MX beside a real one is ignored.
    if (best.kind == Result::Kind::NoRecords && nullMx)
        return {Result::Kind::NoMail, {}};
    return best;
}

} // namespace mxAnswer
