/*
 * Bundles nine cache layers that share one session, so a test can build them in one step and call
 * whichever it needs. A load may return while its cache file is still waiting on the layer's own
 * work queue. Tests therefore call drain() after a load and before they look at a file, change its
 * age or delete it.
 */
#pragma once

// The layers' records are complete here: tests hold the layers' tasks and values.
#include "dto/account/clientinfodto.h"
#include "dto/account/clientsettingsdto.h"
#include "dto/account/zantoorganizationconfigdto.h"
#include "dto/contacts/contactdto.h"
#include "dto/library/librarydocumentdto.h"
#include "dto/preferences/preferencedto.h"
#include "dto/preferences/showhidepreferencesdto.h"
#include "dto/rules/breakruleemployeemapping.h"
#include "dto/rules/breakruleset.h"
#include "dto/schedule/employeedto.h"
#include "dto/schedule/scheduleconfigdto.h"
#include "dto/schedule/specialpaytemplatedto.h"
#include "dto/schedule/userjobdto.h"
#include "dto/schedule/userjobeffectivedatesdto.h"
#include "dto/schedule/voluntarystandbylistdto.h"
#include "dto/schedule/vslvalue.h"
#include "dto/security/securityquestionanswerdto.h"
#include "dto/security/securityquestiondto.h"
#include "dto/timeoff/ptobalancecontainer.h"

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
    // Every layer is handed the same session object, so a change to that session is seen by all
    // nine.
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
        // The queues are serial, so an empty job passed to sync() returns only after everything
        // queued before it has run. The queues are waited for one after another; work added to an
        // earlier queue in the meantime isn't covered.
        for (SerialWorkQueue *q : {&client.workQ(), &employee.workQ(), &timeOff.workQ(), &preferences.workQ(),
                 &contacts.workQ(), &library.workQ(), &ewa.workQ(), &security.workQ(), &wellness.workQ()})
            q->sync([] {});
    }

    // A new layer needs an entry in three places: here, in the constructor's list in the same
    // order, and in drain(), without which its files would be checked too early.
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
