// The link the user's last click was on, kept in our own world where the page's scripts
// cannot reach it: a window the page asks for, or a network address a local page goes
// to, counts as the user's only when it is that link's address.
TavrinoShim.extend(function () {
    'use strict';

    var last = null;

    function linkOf(event) {
        var path = event.composedPath ? event.composedPath() : [event.target];
        for (var i = 0; i < path.length; i++) {
            var node = path[i];
            if ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.hasAttribute('href'))
                return node.href;
        }
        return null;
    }

    function note(event) {
        // A click a script makes (element.click(), dispatchEvent) is the page's own.
        if (!event.isTrusted) return;
        last = { href: linkOf(event), at: Date.now() };
    }
    window.addEventListener('click', note, true);
    window.addEventListener('auxclick', note, true);

    return {
        // The address of the link the user clicked within the last ms milliseconds, or null.
        clickedLink: function (ms) {
            return last && Date.now() - last.at <= ms ? last.href : null;
        }
    };
});
