// What the user changed on the page since design mode went on, for taking it back into
// the source. Elements are named by their place in the page as it was loaded: the
// indexes among element children from the html element down. Lives in the same
// isolated world as TavrinoShim; the program calls TavrinoChanges.call(name, args).
var TavrinoChanges = (function () {
    'use strict';

    var AID = 'data-tavrino-aid';
    var RAW = { SCRIPT: 1, STYLE: 1, XMP: 1, IFRAME: 1, NOEMBED: 1, NOFRAMES: 1, PLAINTEXT: 1 };
    var VOID = { AREA: 1, BASE: 1, BASEFONT: 1, BGSOUND: 1, BR: 1, COL: 1, EMBED: 1, FRAME: 1, HR: 1, IMG: 1,
                 INPUT: 1, KEYGEN: 1, LINK: 1, META: 1, PARAM: 1, SOURCE: 1, TRACK: 1, WBR: 1 };
    var original = null;  // element -> {parent, index, count} as loaded
    var changed = null;   // element -> {attrs, children}
    var observer = null;
    var version = 0;      // counts the changes noted, for the modified mark

    function isAid(node) {
        return !!node && node.nodeType === 1 && node.hasAttribute(AID);
    }

    function insideAid(node) {
        for (var n = node; n; n = n.parentNode) if (isAid(n)) return true;
        return false;
    }

    function note(el, what) {
        if (!el || el.nodeType !== 1 || insideAid(el)) return;
        version++;
        var c = changed.get(el);
        if (!c) {
            c = { attrs: false, children: false };
            changed.set(el, c);
        }
        c[what] = true;
    }

    function onlyAids(list) {
        for (var i = 0; i < list.length; i++) if (!isAid(list[i])) return false;
        return true;
    }

    function take(records) {
        for (var i = 0; i < records.length; i++) {
            var r = records[i];
            if (r.type === 'attributes') {
                if (!isAid(r.target)) note(r.target, 'attrs');
            } else if (r.type === 'characterData') {
                note(r.target.parentNode, 'children');
            } else if (!(onlyAids(r.addedNodes) && onlyAids(r.removedNodes))) {
                note(r.target, 'children');
            }
        }
    }

    // Where every element of the tree under root stands, as loaded.
    function placesUnder(root) {
        var places = new WeakMap();
        places.set(root, { parent: null, index: 0, count: 0 });
        // Document order: a parent is seen before its children, so whatever lies inside a
        // design aid finds no parent here and stays out.
        var walker = root.ownerDocument.createTreeWalker(root, NodeFilter.SHOW_ELEMENT);
        while (walker.nextNode()) {
            var el = walker.currentNode;
            var parentInfo = places.get(el.parentNode);
            if (!parentInfo || el.hasAttribute(AID)) continue;
            places.set(el, { parent: el.parentNode, index: parentInfo.count++, count: 0 });
        }
        return places;
    }

    // A parsed copy of the design text waiting to be swapped in, with its places.
    var prepared = null;
    // The places of the tree just swapped in, for start().
    var swappedPlaces = null;

    function start() {
        if (observer) observer.disconnect();
        changed = new Map();
        version = 0;
        var root = document.documentElement;
        if (!root) return false;
        original = (swappedPlaces && swappedPlaces.get(root)) ? swappedPlaces : placesUnder(root);
        swappedPlaces = null;
        observer = new MutationObserver(take);
        observer.observe(document, { subtree: true, childList: true, attributes: true, characterData: true });
        return true;
    }

    // ---- Serialization ------------------------------------------------------

    var probe = document.createElement('pre');
    probe.textContent = '\nx';
    var keepsLeadingNewline = probe.outerHTML === '<pre>\n\nx</pre>';

    function escapeText(s) {
        return s.replace(/&/g, '&amp;').replace(/\u00a0/g, '&nbsp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    }

    function needsOwnSerialization(el) {
        if (el.querySelector('[' + AID + ']')) return true;
        if (keepsLeadingNewline) return false;
        var list = [el].concat(Array.prototype.slice.call(el.querySelectorAll('pre, textarea, listing')));
        for (var i = 0; i < list.length; i++) {
            var first = list[i].firstChild;
            var t = list[i].tagName;
            if ((t === 'PRE' || t === 'TEXTAREA' || t === 'LISTING') && first && first.nodeType === 3 &&
                first.data.charAt(0) === '\n') return true;
        }
        return false;
    }

    function startTag(el) {
        var html = el.cloneNode(false).outerHTML;
        var end = '</' + el.localName + '>';
        if (html.length >= end.length && html.slice(-end.length).toLowerCase() === end.toLowerCase()) {
            html = html.slice(0, -end.length);
        }
        return html;
    }

    function serializeNode(node, rawParent) {
        if (node.nodeType === 3) return rawParent ? node.data : escapeText(node.data);
        if (node.nodeType === 8) return '<!--' + node.data + '-->';
        if (node.nodeType !== 1 || isAid(node)) return '';
        if (!needsOwnSerialization(node)) return node.outerHTML;
        var html = startTag(node);
        if (VOID[node.tagName]) return html;
        var inner = serializeChildren(node);
        // The parser drops a newline right after these start tags: one more keeps the text's own.
        var t = node.tagName;
        if ((t === 'PRE' || t === 'TEXTAREA' || t === 'LISTING') && inner.charAt(0) === '\n') inner = '\n' + inner;
        return html + inner + '</' + node.localName + '>';
    }

    function serializeChildren(el) {
        var raw = !!RAW[el.tagName];
        var root = el.tagName === 'TEMPLATE' ? el.content : el;
        var out = '';
        for (var c = root.firstChild; c; c = c.nextSibling) out += serializeNode(c, raw);
        return out;
    }

    // ---- Changes --------------------------------------------------------------

    // The original children of el still in place, in their original order.
    function anchorsOf(el, cache) {
        var kept = cache.get(el);
        if (kept) return kept;
        kept = new Set();
        var last = -1;
        for (var c = el.firstElementChild; c; c = c.nextElementSibling) {
            var info = original.get(c);
            if (info && info.parent === el && info.index > last) {
                kept.add(c);
                last = info.index;
            }
        }
        cache.set(el, kept);
        return kept;
    }

    // Whether el still stands where it was loaded, under parents that do too.
    function anchored(el, cache) {
        var root = document.documentElement;
        for (var n = el; n !== root; n = n.parentElement) {
            if (!n) return false;
            var info = original.get(n);
            if (!info || info.parent !== n.parentElement) return false;
            var c = changed.get(n.parentElement);
            if (c && c.children && !anchorsOf(n.parentElement, cache).has(n)) return false;
        }
        return original.has(root);
    }

    function place(el) {
        var path = [];
        var tags = [];
        for (var n = el; n; n = n.parentElement) {
            tags.unshift(n.localName);
            if (n.parentElement) path.unshift(original.get(n).index);
        }
        return { path: path, tags: tags };
    }

    function runsOf(el, where, cache, out) {
        var anchors = anchorsOf(el, cache);
        var count = original.get(el).count;
        var raw = !!RAW[el.tagName];
        var after = -1;
        var html = '';
        for (var c = el.firstChild; c; c = c.nextSibling) {
            if (c.nodeType === 1 && anchors.has(c)) {
                var index = original.get(c).index;
                out.push({ kind: 'run', path: where.path, tags: where.tags, count: count, after: after,
                           before: index, html: html });
                after = index;
                html = '';
                continue;
            }
            html += serializeNode(c, raw);
        }
        out.push({ kind: 'run', path: where.path, tags: where.tags, count: count, after: after, before: count,
                   html: html });
    }

    function edits(setGenerator) {
        var found = false;
        if (setGenerator) {
            var metas = document.getElementsByTagName('meta');
            for (var i = 0; i < metas.length; i++) {
                // A page keeps the one it has, whatever the letter case of its name.
                if ((metas[i].getAttribute('name') || '').toLowerCase() !== 'generator') continue;
                if (metas[i].getAttribute('content') !== 'Tavrino') metas[i].setAttribute('content', 'Tavrino');
                found = true;
            }
        }
        if (!observer) throw new Error('not tracking');
        take(observer.takeRecords());
        var cache = new Map();
        var list = [];
        changed.forEach(function (what, el) {
            if (!el.isConnected || !anchored(el, cache)) return;
            var where = place(el);
            if (what.attrs) list.push({ kind: 'tag', path: where.path, tags: where.tags, html: startTag(el) });
            if (what.children) runsOf(el, where, cache, list);
        });
        return { edits: list, generatorFound: found };
    }

    // The content of the elements at these original paths, as it is now.
    function contentAt(paths) {
        var out = [];
        for (var i = 0; i < paths.length; i++) {
            var el = document.documentElement;
            for (var d = 0; el && d < paths[i].length; d++) {
                var next = null;
                for (var c = el.firstElementChild; c; c = c.nextElementSibling) {
                    var info = original.get(c);
                    if (info && info.parent === el && info.index === paths[i][d]) {
                        next = c;
                        break;
                    }
                }
                el = next;
            }
            if (!el) throw new Error('element gone');
            out.push(serializeChildren(el));
        }
        return out;
    }

    function parse(html) {
        return new DOMParser().parseFromString(html, 'text/html');
    }

    // Puts the parsed document in the place of the page's own (the nodes keep their
    // identity, so the places found while preparing stay valid).
    function swap(parsed) {
        var nodes = Array.prototype.slice.call(parsed.childNodes).map(function (n) {
            return document.adoptNode(n);
        });
        if (observer) observer.disconnect();
        observer = null;
        while (document.firstChild) document.removeChild(document.firstChild);
        for (var i = 0; i < nodes.length; i++) document.appendChild(nodes[i]);
        if (typeof TavrinoShim !== 'undefined') TavrinoShim.call('forgetElements', []);
    }

    // Replaces the loaded document by html, parsed without running anything: a design
    // load without loading the page again.
    function replaceDocument(html) {
        swap(parse(html));
        return true;
    }

    // Parses the design text ahead of time, while the user still looks at the page. The
    // parsed copy is no part of the page: nothing of the page can reach or change it.
    function prepare(token, html) {
        var parsed = parse(html);
        prepared = { token: token, doc: parsed,
                     places: parsed.documentElement ? placesUnder(parsed.documentElement) : null };
        return true;
    }

    // Swaps the copy prepared under token in; false when there is none.
    function swapIn(token) {
        if (!prepared || prepared.token !== token) return false;
        var p = prepared;
        prepared = null;
        swap(p.doc);
        swappedPlaces = p.places;
        return true;
    }

    // The place of the element whose whole content the selection is (as a select command
    // leaves it), when that element stands where it was loaded; null otherwise.
    function placeOfSelection() {
        var sel = window.getSelection();
        if (!original || !sel || !sel.rangeCount) return null;
        var r = sel.getRangeAt(0);
        var el = r.startContainer;
        if (el.nodeType !== 1 || r.endContainer !== el || r.startOffset !== 0 || r.endOffset !== el.childNodes.length)
            return null;
        if (!original.has(el) || !anchored(el, new Map())) return null;
        return place(el);
    }

    var api = { start: start, edits: edits, contentAt: contentAt, replaceDocument: replaceDocument,
                placeOfSelection: placeOfSelection, prepare: prepare, swapIn: swapIn,
                tracking: function () { return !!observer; },
                version: function () {
                    if (observer) take(observer.takeRecords());
                    return version;
                } };

    return {
        call: function (name, args) {
            try {
                if (!api.hasOwnProperty(name)) return { ok: false, error: 'unknown ' + name };
                var value = api[name].apply(null, args || []);
                return { ok: true, value: value === undefined ? null : value };
            } catch (e) {
                return { ok: false, error: String(e && e.message ? e.message : e) };
            }
        }
    };
})();
