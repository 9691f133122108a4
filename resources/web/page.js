// What the page does around the program: it loads the program's module, the one built for
// WebAssembly SIMD where the engine has it and the one built without it elsewhere; it says so
// when the program cannot start, and why, whatever stops it (no WebAssembly, a policy of the
// server's, a module missing or damaged, an error in this script); and when the program ends (Cancel in its error box, or
// its form could not be built), every control is disabled and the page says so.
'use strict';

function pageNotice(id, role, text) {
    if (document.getElementById(id))
        return;
    const notice = document.createElement('p');
    notice.id = id;
    notice.className = 'notice';
    notice.setAttribute('role', role);
    notice.textContent = text;
    document.body.appendChild(notice);
}

function cannotStart(why) {
    pageNotice('failed', 'alert', 'The program could not start: ' + why);
}

var Module = {
    onExit: function () {
        for (const control of document.querySelectorAll('button'))
            control.disabled = true;
        pageNotice('ended', 'status', 'The program has ended. Reload the page to start it again.');
    },
    onAbort: function (what) {
        cannotStart('its WebAssembly module failed (' + String(what) + ').');
    },
};

// The smallest module that uses a SIMD128 instruction: () -> v128, i8x16.splat of 0.
const simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0,
                                  10, 8, 1, 6, 0, 65, 0, 253, 15, 11]);

// The one script URL the page sets, through a Trusted Types policy of its own that admits the
// two modules and nothing else, for a server whose policy requires Trusted Types.
function moduleScriptUrl(name) {
    if (typeof trustedTypes !== 'object' || typeof trustedTypes.createPolicy !== 'function')
        return name;
    let policy;
    try {
        policy = trustedTypes.createPolicy('juliaset', {
            createScriptURL: function (url) {
                if (url !== 'juliaset.js' && url !== 'juliaset-nosimd.js')
                    throw new TypeError(url + ' is not a module of the program');
                return url;
            },
        });
    } catch (error) {
        throw new Error('this page\'s Trusted Types policy admits no policy for its module ('
                        + String(error) + ').');
    }
    return policy.createScriptURL(name);
}

(function start() {
    // Until the form is built, an error anywhere is a failure to start; after, the program's
    // error box reports its own.
    window.addEventListener('error', function (event) {
        if (document.getElementById('Button1'))
            return;
        if (typeof WebAssembly === 'object' && (event.error instanceof WebAssembly.CompileError
                                                || event.error instanceof WebAssembly.LinkError))
            cannotStart('its WebAssembly module failed (' + String(event.message) + ').');
        else
            cannotStart('its start-up failed (' + String(event.message) + ').');
    });
    try {
        if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
            cannotStart('this browser does not run WebAssembly.');
            return;
        }
        const name = WebAssembly.validate(simdProbe) ? 'juliaset.js' : 'juliaset-nosimd.js';
        const script = document.createElement('script');
        script.onerror = function () {
            cannotStart('its module ' + name + ' could not be loaded.');
        };
        script.src = moduleScriptUrl(name);
        document.body.appendChild(script);
    } catch (error) {
        cannotStart(error instanceof Error && error.message.startsWith('this page')
                        ? error.message
                        : 'its start-up script failed (' + String(error) + ').');
    }
})();
