// Element operations for the table, properties and page commands. An element found on
// the page is held by a handle: {page, id, tag}. The script keeps the element behind
// the id, so a later call reaches the same element without finding it again. A new
// document starts this script afresh with a new page token, so no handle of an earlier
// page reaches anything.
TavrinoShim.extend(function (shim) {
    'use strict';

    function newToken() {
        return Math.random().toString(36).slice(2) + '.' + Date.now().toString(36);
    }
    var page = newToken();
    var byId = new Map();
    var idOf = new WeakMap();
    var nextId = 1;

    // The document's content was replaced without a load: no handle reaches it.
    function forgetElements() {
        page = newToken();
        byId = new Map();
        idOf = new WeakMap();
        return true;
    }

    function hold(el) {
        if (!el || el.nodeType !== 1) return null;
        var id = idOf.get(el);
        if (!id) {
            id = nextId++;
            idOf.set(el, id);
            byId.set(id, el);
        }
        return { page: page, id: id, tag: el.tagName };
    }

    function held(h) {
        var el = h && h.page === page ? byId.get(h.id) : undefined;
        if (!el) throw new Error('stale handle');
        return el;
    }

    // Names of the older object model that this engine spells otherwise.
    var ATTRIBUTE_NAMES = { classname: 'class', htmlfor: 'for' };

    function attributeName(name) {
        var key = String(name).toLowerCase();
        return ATTRIBUTE_NAMES.hasOwnProperty(key) ? ATTRIBUTE_NAMES[key] : key;
    }

    // A property by its name; "style.cssText" reaches into the style. A name the
    // element has no property for is its attribute, as in the older object model.
    function target(el, name) {
        var parts = String(name).split('.');
        var obj = el;
        for (var i = 0; i < parts.length - 1; i++) {
            obj = obj[parts[i]];
            if (obj === null || typeof obj !== 'object') throw new Error('no property ' + name);
        }
        return { obj: obj, key: parts[parts.length - 1] };
    }

    function getProperty(h, name) {
        var el = held(h);
        var t = target(el, name);
        if (!(t.key in t.obj)) return t.obj === el ? el.getAttribute(attributeName(name)) : null;
        var value = t.obj[t.key];
        if (value === null || value === undefined) return null;
        var type = typeof value;
        if (type === 'string' || type === 'number' || type === 'boolean') return value;
        throw new Error('not a value: ' + name);
    }

    // A number property takes only a number: the engine would quietly turn a text into 0.
    function setProperty(h, name, value) {
        var el = held(h);
        var t = target(el, name);
        if (!(t.key in t.obj)) {
            if (t.obj !== el) throw new Error('no property ' + name);
            el.setAttribute(attributeName(name), value === null ? '' : String(value));
            return true;
        }
        var current = t.obj[t.key];
        if (typeof current === 'number') {
            var n = typeof value === 'number' ? value : (String(value).trim() === '' ? NaN : Number(value));
            if (!isFinite(n)) throw new Error('not a number: ' + name);
            value = n;
        } else if (typeof current === 'boolean') {
            value = value === true || String(value).toLowerCase() === 'true';
        }
        t.obj[t.key] = value;
        return true;
    }

    // The first element from el upwards whose tag is tag; none past BODY or the root.
    function enclosing(el, tag) {
        while (el && el.nodeType === 1) {
            if (el.tagName === tag) return el;
            if (el.tagName === 'BODY') return null;
            el = el.parentElement;
        }
        return null;
    }

    function collection(el, name) {
        var list = el[name];
        if (!list || typeof list.length !== 'number') throw new Error('no collection ' + name);
        return list;
    }

    // The table operations (a further file) reach held elements through these.
    shim.element = held;
    shim.enclosing = enclosing;

    var BODY_MARGINS = { leftmargin: 1, topmargin: 1, rightmargin: 1, bottommargin: 1 };
    var DOCUMENT_COLOURS = { bgcolor: 'bgColor', alinkcolor: 'alinkColor', vlinkcolor: 'vlinkColor',
                             linkcolor: 'linkColor' };

    function countOf(name) {
        switch (name) {
        case 'links': return document.links.length;
        case 'images':
            return Array.prototype.filter.call(document.images, function (i) { return !shim.isAid(i); }).length;
        case 'scripts': return document.scripts.length;
        case 'forms': return document.forms.length;
        case 'frames': return window.frames.length;
        case 'styleSheets':
            return Array.prototype.filter.call(document.styleSheets, function (s) {
                return !(s.ownerNode && shim.isAid(s.ownerNode));
            }).length;
        case 'all': return shim.allElements().length;
        }
        throw new Error('no collection ' + name);
    }

    function pageProperties() {
        var body = document.body;
        var out = { title: document.title, bgColor: document.bgColor, alinkColor: document.alinkColor,
                    vlinkColor: document.vlinkColor, linkColor: document.linkColor,
                    background: body ? (body.getAttribute('background') || '') : '' };
        for (var m in BODY_MARGINS) out[m] = body ? (body.getAttribute(m) || '') : '';
        ['links', 'images', 'scripts', 'forms', 'frames', 'styleSheets'].forEach(function (c) {
            out[c] = countOf(c);
        });
        return out;
    }

    function setPageProperty(name, value) {
        var key = String(name).toLowerCase();
        value = value === null || value === undefined ? '' : String(value);
        if (key === 'title') {
            document.title = value;
            return true;
        }
        if (DOCUMENT_COLOURS.hasOwnProperty(key)) {
            if (!document.body) throw new Error('no body');
            document[DOCUMENT_COLOURS[key]] = value;
            return true;
        }
        if (key === 'background' || BODY_MARGINS.hasOwnProperty(key)) {
            if (!document.body) throw new Error('no body');
            document.body.setAttribute(key, value);
            return true;
        }
        throw new Error('no page property ' + name);
    }

    return {
        // The element of the selection: the one control of a control selection, else the
        // deepest element holding the whole range; with the selection's type and text.
        elSelection: function () {
            var type = shim.selectionType();
            var range = shim.currentRange();
            var el = type === 'Control' ? shim.controlOf(range) : shim.parentElementOf(range);
            return { type: type, element: hold(el), text: type === 'Control' ? '' : shim.rangeText(range) };
        },
        // The element of the tag around the selection, found by walking up from it (a
        // text selection's element is then selected whole); null when the walk reaches
        // BODY first. With its HTML and text as the commands keep them.
        elFind: function (tag) {
            var type = shim.selectionType();
            var range = shim.currentRange();
            var start = type === 'Control' ? shim.controlOf(range) : shim.parentElementOf(range);
            var el = enclosing(start, tag);
            if (!el) return { type: type, element: null, outerHTML: '', innerText: '' };
            if (type !== 'Control') {
                var r = document.createRange();
                r.selectNodeContents(el);
                shim.setRange(r);
            }
            return { type: type, element: hold(el), outerHTML: el.outerHTML, innerText: el.innerText };
        },
        // The element and its ancestors for the element chooser: at most max entries,
        // ending with the first of tag stopTag or below the root element.
        elChain: function (h, stopTag, max) {
            var out = [];
            for (var el = held(h); el && out.length < max; el = el.parentElement) {
                out.push(hold(el));
                if (el.tagName === stopTag) break;
                if (!el.parentElement || el.parentElement === document.documentElement) break;
            }
            return out;
        },
        // The element goes; its content stays in its place.
        elUnwrap: function (h) {
            var el = held(h);
            if (!el.parentNode) throw new Error('no parent');
            while (el.firstChild) el.parentNode.insertBefore(el.firstChild, el);
            el.parentNode.removeChild(el);
            return true;
        },
        // Plain text next to the element: a marker that the source then replaces.
        elInsertTextBeside: function (h, after, text) {
            held(h).insertAdjacentText(after ? 'afterend' : 'beforebegin', String(text));
            return true;
        },
        // Taking a heading or span away around the selection (the designer side of
        // removing formatting). spanKind: the selection's HTML starts with a span, so the
        // selection becomes its plain text between two markers first; the markers tell
        // the pasted text from the rest and are taken out again.
        elStripFormatting: function (spanKind) {
            if (shim.selectionType() === 'Control') return false;
            var range = shim.currentRange();
            if (spanKind) {
                shim.pasteHtml(range, '&lt;&gt;' + shim.escapeHtml(shim.rangeText(range)) + '&lt;&gt;');
                range = shim.currentRange();
            }
            var el = shim.parentElementOf(range);
            var tag = el.tagName;
            if (!spanKind || tag === 'SPAN') {
                if (!/^(H[1-6]|SPAN)$/.test(tag) || !el.parentNode) return true;
                // The element becomes its text (as text: it is not read as markup again).
                el.parentNode.replaceChild(document.createTextNode(el.innerText.split('<>').join('')), el);
            } else {
                el.innerHTML = el.innerHTML.split('&lt;&gt;').join('');
            }
            return true;
        },
        elActive: function () { return hold(document.activeElement); },
        elBody: function () { return hold(document.body); },
        elParent: function (h) { return hold(held(h).parentElement); },
        elEnclosing: function (h, tag) { return hold(enclosing(held(h), tag)); },
        elGet: getProperty,
        elSet: setProperty,
        elGetAttribute: function (h, name) { return held(h).getAttribute(attributeName(name)); },
        elSetAttribute: function (h, name, value) {
            held(h).setAttribute(attributeName(name), value === null ? '' : String(value));
            return true;
        },
        elCount: function (h, name) { return collection(held(h), name).length; },
        elItem: function (h, name, index) { return hold(collection(held(h), name)[index]); },
        elInsertRow: function (h, index) { return hold(held(h).insertRow(index)); },
        elInsertCell: function (h, index) { return hold(held(h).insertCell(index)); },
        elDeleteRow: function (h, index) { held(h).deleteRow(index); return true; },
        elDeleteCell: function (h, index) { held(h).deleteCell(index); return true; },
        // outerText := "": the element goes, its text with it.
        elRemove: function (h) { held(h).outerText = ''; return true; },
        // The element's content as the selection (the designer shows it selected).
        elSelect: function (h) {
            var r = document.createRange();
            r.selectNodeContents(held(h));
            shim.setRange(r);
            return true;
        },
        elAlive: function (h) { return held(h).isConnected; },
        elRelease: function () {
            byId = new Map();
            idOf = new WeakMap();
            return true;
        },
        pageProperties: pageProperties,
        forgetElements: forgetElements,
        setPageProperty: setPageProperty,
        documentCount: countOf
    };
});
