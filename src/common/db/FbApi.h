#pragma once

// Internal glue to the Firebird OO API; not for use outside db/.
#include "common/db/DbError.h"

#include <cerrno>
#include <firebird/Interface.h>

namespace db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();

// A status wrapper that throws Firebird::FbException on error.
class Status
{
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::ThrowStatusWrapper *operator->() { return &m_wrapper; }
    Firebird::ThrowStatusWrapper *get() { return &m_wrapper; }

private:
    Firebird::IStatus *m_status;
    Firebird::ThrowStatusWrapper m_wrapper;
};

QString formatStatus(const Firebird::IStatus *status);
// The gds codes of the status vector's errors, in their order.
std::vector<intptr_t> errorCodes(const Firebird::IStatus *status);

// The 3.0 engine opens its shared files (lock table, monitoring) with a loop
// that repeats a successful fstat() for as long as errno reads EINTR, which a
// successful call never changes: after a signal interrupted any earlier system
// call of the thread, the next attach or detach would spin forever holding the
// machine-wide init lock, and every other process would wait for it. Calls
// that may open those files start with errno cleared.
inline void clearStaleErrno()
{
    errno = 0;
}

// Runs an API call, turning Firebird's exception into db::Error with the server's text.
template <typename F>
auto guarded(F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const Firebird::FbException &e) {
        throw Error(formatStatus(e.getStatus()), errorCodes(e.getStatus()));
    }
}

// Releases a reference-counted interface when it goes out of scope.
template <typename T>
class Ref
{
public:
    Ref() = default;
    explicit Ref(T *p) : m_p(p) {}
    ~Ref() { reset(); }
    Ref(Ref &&o) noexcept : m_p(o.m_p) { o.m_p = nullptr; }
    Ref &operator=(Ref &&o) noexcept
    {
        if (this != &o) {
            reset();
            m_p = o.m_p;
            o.m_p = nullptr;
        }
        return *this;
    }
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;

    T *get() const { return m_p; }
    T *operator->() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    T *release()
    {
        T *p = m_p;
        m_p = nullptr;
        return p;
    }
    void reset(T *p = nullptr)
    {
        if (m_p)
            m_p->release();
        m_p = p;
    }

private:
    T *m_p = nullptr;
};

} // namespace db::fb
