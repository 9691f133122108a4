// What the page does around the program: when the program ends (Cancel in its error box, or
// its form could not be built), every control is disabled and the page says so.
var Module = {
    onExit: function () {
        if (document.getElementById('ended'))
            return;
        for (const control of document.querySelectorAll('button'))
            control.disabled = true;
        const notice = document.createElement('p');
        notice.id = 'ended';
        notice.className = 'notice';
        notice.setAttribute('role', 'status');
        notice.textContent = 'The program has ended. Reload the page to start it again.';
        document.body.appendChild(notice);
    },
};
