// The page-side half of the program's engine adapter. Injected at document creation
// into an isolated JavaScript world: the page's own scripts share the DOM with it but
// can neither see nor change these functions. The program calls
// TavrinoShim.call(name, args) and gets {ok, value} or {ok: false, error}.
var TavrinoShim = (function () {
    'use strict';

    var AID = 'data-tavrino-aid';
    var REPLACED = { IMG: 1, INPUT: 1, SELECT: 1, TEXTAREA: 1, BUTTON: 1, OBJECT: 1, EMBED: 1,
                     IFRAME: 1, TABLE: 1, HR: 1, VIDEO: 1, AUDIO: 1, CANVAS: 1 };
    var state = { twoD: false, drag: null };

    function isAid(node) {
        return node && node.nodeType === 1 && node.hasAttribute(AID);
    }

    // Elements in document order without our design aids: the page's "all" collection.
    function allElements() {
        var list = document.getElementsByTagName('*');
        var out = [];
        for (var i = 0; i < list.length; i++) {
            var el = list[i];
            if (isAid(el) || (el.parentElement && isAid(el.parentElement))) continue;
            out.push(el);
        }
        return out;
    }

    // How many elements allElements() would give, and where el stands among them (-1 when
    // not there), without building the list: a page of a megabyte holds tens of thousands.
    function countAndIndex(el) {
        var list = document.getElementsByTagName('*');
        if (!document.querySelector('[' + AID + ']')) {
            return { count: list.length, index: el ? Array.prototype.indexOf.call(list, el) : -1 };
        }
        var count = 0;
        var index = -1;
        for (var i = 0; i < list.length; i++) {
            var e = list[i];
            if (isAid(e) || (e.parentElement && isAid(e.parentElement))) continue;
            if (e === el) index = count;
            count++;
        }
        return { count: count, index: index };
    }

    function editable() {
        return document.designMode === 'on' ||
            (document.activeElement && document.activeElement.isContentEditable);
    }

    function currentRange() {
        var sel = window.getSelection();
        if (sel && sel.rangeCount > 0) return sel.getRangeAt(0);
        var r = document.createRange();
        if (document.body) {
            r.setStart(document.body, 0);
            r.collapse(true);
        }
        return r;
    }

    function setRange(range) {
        var sel = window.getSelection();
        sel.removeAllRanges();
        sel.addRange(range);
    }

    // The one replaced element a range spans exactly, or null.
    function controlOf(range) {
        if (!range || range.collapsed) return null;
        if (range.startContainer !== range.endContainer || range.startContainer.nodeType !== 1) return null;
        if (range.endOffset - range.startOffset !== 1) return null;
        var node = range.startContainer.childNodes[range.startOffset];
        return node && node.nodeType === 1 && REPLACED[node.tagName] ? node : null;
    }

    function selectionType() {
        var sel = window.getSelection();
        if (!sel || sel.rangeCount === 0) return 'None';
        var range = sel.getRangeAt(0);
        if (range.collapsed) return 'None';
        return controlOf(range) ? 'Control' : 'Text';
    }

    function parentElementOf(range) {
        var node = range.commonAncestorContainer;
        if (node.nodeType !== 1) node = node.parentElement;
        while (node && isAid(node)) node = node.parentElement;
        return node || document.documentElement;
    }

    function fragmentHtml(range) {
        var div = document.createElement('div');
        div.appendChild(range.cloneContents());
        removeAids(div);
        return div.innerHTML;
    }

    function rangeText(range) {
        var sel = window.getSelection();
        if (sel && sel.rangeCount > 0 && sel.getRangeAt(0) === range) return sel.toString();
        return range.toString();
    }

    function removeAids(root) {
        var aids = root.querySelectorAll('[' + AID + ']');
        for (var i = 0; i < aids.length; i++) {
            if (aids[i].parentNode) aids[i].parentNode.removeChild(aids[i]);
        }
    }

    function escapeHtml(text) {
        return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    }

    // Replaces the range's content by parsed HTML and leaves the caret after it.
    function pasteHtml(range, html) {
        setRange(range);
        if (editable() && document.execCommand('insertHTML', false, html)) return true;
        range.deleteContents();
        var frag = range.createContextualFragment(html);
        var last = frag.lastChild;
        range.insertNode(frag);
        if (last) {
            var after = document.createRange();
            after.setStartAfter(last);
            after.collapse(true);
            setRange(after);
        }
        return true;
    }

    function selectionInfo() {
        var info = { count: 0, type: selectionType(), text: '', html: '',
                     parentHtml: '', parentIndex: 0, controlHtml: '' };
        var range = currentRange();
        var place;
        if (info.type === 'Control') {
            var control = controlOf(range);
            place = countAndIndex(control.parentElement);
            info.controlHtml = control.outerHTML;
        } else {
            var parent = parentElementOf(range);
            info.text = rangeText(range);
            info.html = fragmentHtml(range);
            info.parentHtml = parent.outerHTML;
            place = countAndIndex(parent);
        }
        info.count = place.count;
        info.parentIndex = place.index;
        return info;
    }

    // Form fields and frames the engine has no command for: inserted at the selection
    // (replacing it), with the value as the new element's id.
    var INSERTS = {
        insertinputtext: '<input type="text">',
        insertinputpassword: '<input type="password">',
        insertinputhidden: '<input type="hidden">',
        insertinputfileupload: '<input type="file">',
        insertinputradio: '<input type="radio">',
        insertinputcheckbox: '<input type="checkbox">',
        insertinputbutton: '<input type="button">',
        inserttextarea: '<textarea></textarea>',
        insertselectlistbox: '<select size="2"></select>',
        insertselectdropdown: '<select></select>',
        insertiframe: '<iframe></iframe>',
        insertbutton: '<button></button>'
    };

    function insertElement(template, value) {
        var holder = document.createElement('div');
        holder.innerHTML = template;
        var el = holder.firstChild;
        if (value !== undefined && value !== null && value !== '' && value !== false) el.id = String(value);
        return pasteHtml(currentRange(), el.outerHTML);
    }

    // Takes the named anchors (without href) inside or around the selection apart.
    function unBookmark() {
        var range = currentRange();
        var found = false;
        var anchors = document.querySelectorAll('a[name]:not([href]), a[id]:not([href])');
        for (var i = 0; i < anchors.length; i++) {
            var a = anchors[i];
            if (!range.intersectsNode(a)) continue;
            while (a.firstChild) a.parentNode.insertBefore(a.firstChild, a);
            a.parentNode.removeChild(a);
            found = true;
        }
        return found || true;
    }

    function execCommand(name, showUi, value) {
        var key = String(name).toLowerCase();
        if (INSERTS.hasOwnProperty(key)) return insertElement(INSERTS[key], value);
        if (key === '2d-position') {
            state.twoD = !!value;
            return true;
        }
        if (key === 'unbookmark') return unBookmark();
        var args = value === undefined || value === null ? '' : String(value);
        return document.execCommand(name, false, args);
    }

    // Absolute positioning by dragging ("2D-Position"): in design mode an element whose
    // computed position is absolute follows the mouse.
    function positioned(node) {
        while (node && node.nodeType === 1 && node !== document.body) {
            if (getComputedStyle(node).position === 'absolute') return node;
            node = node.parentElement;
        }
        return null;
    }
    document.addEventListener('mousedown', function (e) {
        if (document.designMode !== 'on' || e.button !== 0) return;
        var t = e.target;
        if (t && t.nodeType === 1 && REPLACED[t.tagName] && t.tagName !== 'TABLE' && !isAid(t)) {
            // A click on an image or form field selects that element whole.
            var r = document.createRange();
            r.selectNode(t);
            setRange(r);
            e.preventDefault();
        }
        if (state.twoD) {
            var p = positioned(t);
            if (p && e.altKey) {
                state.drag = { el: p, x: e.clientX - p.offsetLeft, y: e.clientY - p.offsetTop };
                e.preventDefault();
            }
        }
    }, true);
    document.addEventListener('mousemove', function (e) {
        if (!state.drag) return;
        state.drag.el.style.left = (e.clientX - state.drag.x) + 'px';
        state.drag.el.style.top = (e.clientY - state.drag.y) + 'px';
    }, true);
    document.addEventListener('mouseup', function () { state.drag = null; }, true);

    // ---- Design aids -------------------------------------------------------

    var BORDER_RULES = [
        ['TABLE', 'border-width: 1px; border-style:dotted; border-color:gray;'],
        ['TD', 'border-width: 1px; border-style:dotted; border-color:gray;'],
        ['IMG', 'border-width: 1px; border-style:solid; border-color:gray;'],
        ['FORM', 'border-width: 1px; border-style:dotted; border-color:gray;'],
        ['DIV', 'border-width: 1px; border-style:dotted; border-color:gray;']
    ];

    function borderSheet() {
        var sheet = document.styleSheets.length ? document.styleSheets[0] : null;
        return sheet && sheet.title === 'tmpie8style' ? sheet : null;
    }

    // The temporary border style as the page's first style sheet.
    function createBorderStyle() {
        if (borderSheet()) return true;
        var style = document.createElement('style');
        style.setAttribute(AID, 'border');
        style.title = 'tmpie8style';
        var head = document.head || document.documentElement;
        head.insertBefore(style, head.firstChild);
        var sheet = style.sheet;
        for (var i = 0; i < BORDER_RULES.length; i++) {
            sheet.insertRule(BORDER_RULES[i][0] + ' { ' + BORDER_RULES[i][1] + ' }', i);
        }
        // A titled sheet is an alternative one and may start disabled: switch it on.
        sheet.disabled = false;
        return !!borderSheet();
    }

    // Toggles the first style sheet when it is ours; returns whether it is disabled now,
    // or null when the first sheet is another one.
    function toggleBorderStyle() {
        var sheet = borderSheet();
        if (!sheet) return null;
        sheet.disabled = !sheet.disabled;
        return sheet.disabled;
    }

    function removeBorderStyle() {
        var sheet = borderSheet();
        if (sheet && sheet.ownerNode && sheet.ownerNode.tagName === 'STYLE') {
            sheet.ownerNode.parentNode.removeChild(sheet.ownerNode);
        }
        var left = document.querySelectorAll('style[' + AID + '="border"]');
        for (var i = 0; i < left.length; i++) left[i].parentNode.removeChild(left[i]);
        return true;
    }

    function borderState() {
        var sheet = borderSheet();
        return { present: !!sheet, disabled: sheet ? sheet.disabled : false };
    }

    // Tag glyphs: pictures at the start and end of P, DIV, SPAN and FORM and at BR, A,
    // SCRIPT, STYLE and comments. Elements get them from a style sheet of ours; the
    // others (which cannot carry pseudo-elements) get a small marker picture beside them.
    function glyphImage(src, w) {
        var img = document.createElement('img');
        img.setAttribute(AID, 'glyph');
        img.setAttribute('contenteditable', 'false');
        img.src = src;
        img.width = w;
        img.height = 15;
        img.style.cssText = 'border:0;margin:0 1px;vertical-align:middle;';
        return img;
    }

    function showGlyphs(pics) {
        hideGlyphs();
        var css = '';
        var pairs = [['p', 'pbgn', 'pend'], ['div', 'divbgn', 'divend'], ['span', 'spanbgn', 'spanend'],
                     ['form', 'formbgn', 'formend']];
        for (var i = 0; i < pairs.length; i++) {
            css += pairs[i][0] + '::before{content:url("' + pics[pairs[i][1]] + '");}\n';
            css += pairs[i][0] + '::after{content:url("' + pics[pairs[i][2]] + '");}\n';
        }
        css += 'a::after{content:url("' + pics.anchor + '");}\n';
        var style = document.createElement('style');
        style.setAttribute(AID, 'glyphs');
        style.textContent = css;
        (document.head || document.documentElement).appendChild(style);
        if (!document.body) return true;
        var marks = [];
        var nodes = document.body.querySelectorAll('br, script, style');
        for (var j = 0; j < nodes.length; j++) {
            if (isAid(nodes[j])) continue;
            var tag = nodes[j].tagName;
            var pic = tag === 'BR' ? pics.br : tag === 'SCRIPT' ? pics.script : pics.style;
            marks.push([nodes[j], pic, tag === 'BR']);
        }
        var walker = document.createTreeWalker(document.body, NodeFilter.SHOW_COMMENT);
        while (walker.nextNode()) marks.push([walker.currentNode, pics.comment, true]);
        for (var k = 0; k < marks.length; k++) {
            var node = marks[k][0];
            var img = glyphImage(marks[k][1], 20);
            if (marks[k][2]) node.parentNode.insertBefore(img, node.nextSibling);
            else node.parentNode.insertBefore(img, node);
        }
        return true;
    }

    function hideGlyphs() {
        var list = document.querySelectorAll('[' + AID + '="glyph"], [' + AID + '="glyphs"]');
        for (var i = 0; i < list.length; i++) list[i].parentNode.removeChild(list[i]);
        return true;
    }

    // ---- Content -----------------------------------------------------------

    // The page's HTML for the source: generator elements (named "generator" in any
    // letter case) get the content "Tavrino" first when asked; design aids are left out.
    function documentHtml(setGenerator) {
        var found = false;
        if (setGenerator) {
            var metas = document.getElementsByTagName('meta');
            for (var i = 0; i < metas.length; i++) {
                if ((metas[i].getAttribute('name') || '').toLowerCase() === 'generator') {
                    metas[i].setAttribute('content', 'Tavrino');
                    found = true;
                }
            }
        }
        var root = document.documentElement;
        if (!root) throw new Error('no document');
        // The design aids are taken out of the text by the program: touching the page
        // here would make a large page lay itself out again.
        var html = root.outerHTML;
        return { html: html, generatorFound: found };
    }

    var api = {
        info: function () {
            return { readyState: document.readyState, url: String(location.href), title: document.title,
                     designMode: document.designMode, hasBody: !!document.body,
                     frameset: !!document.querySelector('frameset') };
        },
        selectionType: selectionType,
        selectionInfo: selectionInfo,
        rangeText: function () {
            if (selectionType() === 'Control') throw new Error('control selection');
            return rangeText(currentRange());
        },
        rangeHtml: function () {
            if (selectionType() === 'Control') throw new Error('control selection');
            return fragmentHtml(currentRange());
        },
        // pasteHTML on the text range; collapsed to its start first when atStart.
        pasteHtml: function (html, atStart) {
            var type = selectionType();
            if (type === 'Control') throw new Error('control selection');
            var range = currentRange();
            if (atStart) range.collapse(true);
            return pasteHtml(range, html);
        },
        // Replaces the text selection by open + its plain text + close.
        wrapSelection: function (open, close) {
            if (selectionType() === 'Control') return false;
            var range = currentRange();
            var text = rangeText(range);
            return pasteHtml(range, open + escapeHtml(text) + close);
        },
        setDesignMode: function (on) {
            document.designMode = on ? 'on' : 'off';
            return document.designMode;
        },
        designMode: function () { return document.designMode; },
        execCommand: execCommand,
        queryEnabled: function (name) { return document.queryCommandEnabled(name); },
        documentHtml: documentHtml,
        documentText: function () { return document.documentElement ? document.documentElement.innerText : ''; },
        selectAll: function () {
            var r = document.createRange();
            r.selectNodeContents(document.body || document.documentElement);
            setRange(r);
            return true;
        },
        elementCount: function () { return countAndIndex(null).count; },
        createBorderStyle: createBorderStyle,
        toggleBorderStyle: toggleBorderStyle,
        removeBorderStyle: removeBorderStyle,
        borderState: borderState,
        showGlyphs: showGlyphs,
        hideGlyphs: hideGlyphs
    };

    // What further script files of ours (loaded right after this one) build on.
    var helpers = { AID: AID, isAid: isAid, allElements: allElements, currentRange: currentRange,
                    setRange: setRange, selectionType: selectionType, controlOf: controlOf,
                    parentElementOf: parentElementOf, rangeText: rangeText, fragmentHtml: fragmentHtml,
                    pasteHtml: pasteHtml, escapeHtml: escapeHtml };

    return {
        // Adds the functions a further script file makes from the helpers.
        extend: function (make) {
            var more = make(helpers);
            for (var name in more) {
                if (more.hasOwnProperty(name)) api[name] = more[name];
            }
        },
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
