// The side-by-side page's helper, in its own script world: it reads where the page is
// scrolled and what the user clicked, and scrolls to an element. It changes nothing in
// the document, so the page's scripts see the page exactly as written.
// The program puts the place to scroll back to in front of this text for each update.
var TavrinoPreview = (function () {
    'use strict';
    var anchor = (typeof TavrinoPreviewAnchor === 'undefined') ? null : TavrinoPreviewAnchor;
    var lastClick = null;
    var userScrolled = false;

    function placeOf(el) {
        var path = [], tags = [];
        for (var n = el; n; n = n.parentElement) {
            tags.unshift(n.localName.toLowerCase());
            if (n.parentElement) {
                var i = 0;
                for (var s = n.previousElementSibling; s; s = s.previousElementSibling) i++;
                path.unshift(i);
            }
        }
        return { path: path, tags: tags };
    }

    // The element at path as far as the names agree, and how far that was.
    function byPath(path, tags) {
        var el = document.documentElement;
        if (!el || (tags.length && el.localName.toLowerCase() !== tags[0])) return { el: null, depth: -1 };
        var d = 0;
        for (; d < path.length; d++) {
            var c = el.children[path[d]];
            if (!c || (tags.length > d + 1 && c.localName.toLowerCase() !== tags[d + 1])) break;
            el = c;
        }
        return { el: el, depth: d };
    }

    function background() {
        var list = [document.body, document.documentElement];
        for (var i = 0; i < list.length; i++) {
            if (!list[i]) continue;
            var c = getComputedStyle(list[i]).backgroundColor;
            if (c && c !== 'transparent' && c !== 'rgba(0, 0, 0, 0)') return c;
        }
        return '';
    }

    // Where the page stands: the element at the top of the view and how far above or
    // below the top its box begins, besides the plain offsets.
    function where() {
        var out = { x: window.scrollX, y: window.scrollY, bg: background() };
        var el = document.elementFromPoint(Math.max(1, Math.floor(window.innerWidth / 3)), 1);
        if (el && el !== document.documentElement && el !== document.body) {
            var p = placeOf(el);
            out.path = p.path;
            out.tags = p.tags;
            out.top = el.getBoundingClientRect().top;
        }
        return out;
    }

    function restore() {
        // A page at its top stays there, and asks the engine for no layout before it is ready.
        if (!anchor || userScrolled || (!anchor.x && !anchor.y)) return;
        var y = anchor.y;
        if (anchor.path) {
            var found = byPath(anchor.path, anchor.tags);
            if (found.el && found.depth === anchor.path.length)
                y = found.el.getBoundingClientRect().top + window.scrollY - anchor.top;
        }
        window.scrollTo(anchor.x, y);
    }

    // Scrolls to the element at path (when it is out of sight) and answers its box in the
    // view, or null when it has none on the screen.
    function reveal(path, tags) {
        var found = byPath(path, tags);
        var el = found.el;
        while (el && el !== document.documentElement) {
            var r = el.getBoundingClientRect();
            if (r.width > 0 || r.height > 0) break;
            el = el.parentElement;
        }
        if (!el || el === document.documentElement) return null;
        var box = el.getBoundingClientRect();
        if (box.bottom < 0 || box.top > window.innerHeight || box.right < 0 || box.left > window.innerWidth) {
            el.scrollIntoView({ block: box.height > window.innerHeight ? 'start' : 'center', inline: 'nearest' });
            box = el.getBoundingClientRect();
        }
        return { x: box.left, y: box.top, w: box.width, h: box.height };
    }

    window.addEventListener('mousedown', function (e) {
        if (e.button !== 0 || !(e.target instanceof Element)) return;
        var p = placeOf(e.target);
        p.time = Date.now();
        lastClick = p;
    }, true);
    ['wheel', 'keydown', 'touchstart'].forEach(function (name) {
        window.addEventListener(name, function () { userScrolled = true; }, true);
    });
    document.addEventListener('DOMContentLoaded', restore, true);
    window.addEventListener('load', restore, true);

    return {
        where: where,
        reveal: reveal,
        // The element of the user's last click within ms, once.
        clicked: function (ms) {
            var c = lastClick;
            lastClick = null;
            return c && Date.now() - c.time <= ms ? c : null;
        },
        laidOut: function () {
            return { quirks: document.compatMode === 'BackCompat',
                     height: document.documentElement ? document.documentElement.scrollHeight : 0 };
        }
    };
})();
