#pragma once

#include <QByteArray>
#include <QString>

// Reading the answer to a DNS query for a domain's mail exchangers (MX records).
namespace mxAnswer {

struct Result {
    enum class Kind {
        Exchange,  // `host` is the exchanger with the lowest preference
        NoRecords, // the domain has no MX record: mail goes to the domain itself
        NoMail,    // the domain says it takes no mail (a single MX of ".")
        Malformed, // the answer could not be read
    };
    Kind kind = Kind::Malformed;
    QString host;
};

// Reads a whole DNS answer message as the resolver returns it. Records other than MX (a
// CNAME on the way, for instance) are passed over; of equal preferences the first wins.
Result bestExchange(const QByteArray& answer);

} // namespace mxAnswer
