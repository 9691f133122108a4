// What the page does around the program: it loads the program's module, the one built for
// WebAssembly SIMD where the engine has it and the one built without it elsewhere; it says so
// when the program cannot start, and why; and when the program ends (Cancel in its error box, or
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

(function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        cannotStart('this browser does not run WebAssembly.');
        return;
    }
    const script = document.createElement('script');
    script.src = WebAssembly.validate(simdProbe) ? 'juliaset.js' : 'juliaset-nosimd.js';
    script.onerror = function () {
        cannotStart('its module ' + script.src.split('/').pop() + ' could not be loaded.');
    };
    document.body.appendChild(script);
})();
