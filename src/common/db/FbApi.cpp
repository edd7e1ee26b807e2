/*
 * Entry points to the Firebird OO API shared by the database code. The master and util interfaces
 * are fetched once, on first use. Status owns a status object, and two readers take the text and
 * the gds codes out of a failed status.
 */
#include "common/db/FbApi.h"

#include <ibase.h>

namespace db::fb {

Firebird::IMaster *master()
{
    // A function-local static, so the interface is fetched once and its initialisation is
    // thread-safe under C++11.
    static Firebird::IMaster *m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *util()
{
    static Firebird::IUtil *u = master()->getUtilInterface();
    return u;
}

Status::Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    // The status was taken from the master in the constructor and is given back here.
    m_status->dispose();
}

QString formatStatus(const Firebird::IStatus *status)
{
    char buffer[2048];
    util()->formatStatus(buffer, sizeof buffer, const_cast<Firebird::IStatus *>(status));
    return QString::fromUtf8(buffer).trimmed();
}

std::vector<intptr_t> errorCodes(const Firebird::IStatus *status)
{
    std::vector<intptr_t> codes;
    const intptr_t *v = const_cast<Firebird::IStatus *>(status)->getErrors();
    // Pairs of argument kind and value; a C string with its length takes three places.
    while (v && *v != isc_arg_end) {
        if (*v == isc_arg_gds)
            codes.push_back(v[1]);
        // Example: a gds item holding its code, then a cstring item with its length and pointer,
        // then end gives one code. The cstring item is stepped over by three places.
        v += *v == isc_arg_cstring ? 3 : 2;
    }
    return codes;
}

} // namespace db::fb
