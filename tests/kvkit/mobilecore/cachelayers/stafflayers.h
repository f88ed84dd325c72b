#pragma once

#include "mobilecore/cachelayers/clientcachelayer.h"
#include "mobilecore/cachelayers/contactscachelayer.h"
#include "mobilecore/cachelayers/employeecachelayer.h"
#include "mobilecore/cachelayers/ewacachelayer.h"
#include "mobilecore/cachelayers/librarycachelayer.h"
#include "mobilecore/cachelayers/preferencescachelayer.h"
#include "mobilecore/cachelayers/securityquestionanswercachelayer.h"
#include "mobilecore/cachelayers/timeoffcachelayer.h"
#include "mobilecore/cachelayers/wellnesssurveycachelayer.h"
#include "mobilecore/session/authcachelayer.h"
#include "mobilecore/util/serialworkqueue.h"

namespace kv::test {

/** One of each layer over one session. */
struct StaffLayers {
    explicit StaffLayers(const std::shared_ptr<AuthCacheLayer> &session)
        : client(session)
        , employee(session)
        , timeOff(session)
        , preferences(session)
        , contacts(session)
        , library(session)
        , ewa(session)
        , security(session)
        , wellness(session)
    {
    }

    /** Waits for the cache files queued for writing. */
    void drain()
    {
        for (SerialWorkQueue *q : {&client.workQ(), &employee.workQ(), &timeOff.workQ(), &preferences.workQ(),
                 &contacts.workQ(), &library.workQ(), &ewa.workQ(), &security.workQ(), &wellness.workQ()})
            q->sync([] {});
    }

    ClientCacheLayer client;
    EmployeeCacheLayer employee;
    TimeOffCacheLayer timeOff;
    PreferencesCacheLayer preferences;
    ContactsCacheLayer contacts;
    LibraryCacheLayer library;
    EWACacheLayer ewa;
    SecurityQuestionAnswerCacheLayer security;
    WellnessSurveyCacheLayer wellness;
};

} // namespace kv::test
