// A document just large enough for the window to build itself in under node at build time.
// The markup it builds is the page's first screen, painted before the program has loaded;
// the program then takes those very elements over (web::Append claims them in order).
// Usage: node web_first_screen.js SITE_DIR; the pictures it shows are written to SITE_DIR.
(function () {
  'use strict';
  const crypto = require('crypto');
  const fs = require('fs');
  const path = require('path');

  const VOID = new Set(['img', 'input', 'br']);
  const BOOLEAN = ['checked', 'hidden', 'disabled'];
  const REFLECTED = {
    id: 'id', className: 'class', htmlFor: 'for', maxLength: 'maxlength', value: 'value',
    alt: 'alt', src: 'src', srcset: 'srcset', name: 'name', href: 'href'
  };
  const EXTENSIONS = { 'image/jpeg': 'jpg', 'image/png': 'png', 'image/bmp': 'bmp' };
  const pictures = new Map(); // name -> bytes, written when the markup shows them

  const escape = (text) => String(text).replace(/&/g, '&amp;').replace(/</g, '&lt;')
    .replace(/>/g, '&gt;').replace(/"/g, '&quot;');

  class Element {
    constructor(tag) {
      this.localName = tag;
      this.tagName = tag.toUpperCase();
      this.attributes = new Map();
      this.styles = new Map();
      this.childNodes = [];
      this.text = null;
      this.style = { setProperty: (name, value) => this.styles.set(name, value) };
      this.classList = {
        add: (...names) => this.addClasses(names),
        toggle: (name, on) => (on ? this.addClasses([name]) : this.removeClass(name))
      };
    }

    get ownerDocument() { return document; }

    addClasses(names) {
      const classes = (this.getAttribute('class') || '').split(' ').filter(Boolean);
      for (const name of names) if (!classes.includes(name)) classes.push(name);
      this.setAttribute('class', classes.join(' '));
    }

    removeClass(name) {
      const classes = (this.getAttribute('class') || '').split(' ').filter((c) => c && c !== name);
      this.setAttribute('class', classes.join(' '));
    }

    setAttribute(name, value) { this.attributes.set(name, String(value)); }
    getAttribute(name) { return this.attributes.has(name) ? this.attributes.get(name) : null; }
    removeAttribute(name) { this.attributes.delete(name); }
    appendChild(child) { this.childNodes.push(child); return child; }
    replaceChildren(...children) { this.childNodes = children; this.text = null; }
    set textContent(text) { this.childNodes = []; this.text = String(text); }
    querySelector() { return null; }
    addEventListener() {}
    focus() {}

    getContext() {
      const canvas = this;
      let size = 0;
      return {
        canvas,
        set font(font) { size = parseFloat(font); },
        // Digits half an em wide: the design's numbers fit their boxes at the full height.
        measureText: (text) => ({ width: text.length * size / 2, actualBoundingBoxLeft: 0,
                                  actualBoundingBoxRight: text.length * size / 2 }),
        putImageData() {}
      };
    }

    toDataURL() { return 'data:image/png;base64,'; }

    markup() {
      // (No destructuring in loops: emscripten's JavaScript minifier mangles it.)
      let attributes = '';
      this.attributes.forEach((value, name) => {
        attributes += BOOLEAN.includes(name) ? ' ' + name : ' ' + name + '="' + escape(value) + '"';
      });
      const styles = [];
      this.styles.forEach((value, name) => styles.push(name + ':' + value));
      if (styles.length) attributes += ' style="' + escape(styles.join(';')) + '"';
      const open = '<' + this.localName + attributes + ' data-first>';
      if (VOID.has(this.localName)) return open;
      const inner = this.text !== null ? escape(this.text) : this.childNodes.map((c) => c.markup()).join('');
      return open + inner + '</' + this.localName + '>';
    }
  }
  Object.keys(REFLECTED).forEach((property) => {
    const attribute = REFLECTED[property];
    Object.defineProperty(Element.prototype, property, {
      get() { const value = this.getAttribute(attribute); return value === null ? '' : value; },
      set(value) { this.setAttribute(attribute, value); }
    });
  });
  for (const property of BOOLEAN) {
    Object.defineProperty(Element.prototype, property, {
      get() { return this.attributes.has(property); },
      set(value) { if (value) this.setAttribute(property, ''); else this.removeAttribute(property); }
    });
  }

  const app = new Element('div');
  const document = {
    title: '',
    createElement: (tag) => new Element(tag),
    getElementById: (id) => (id === 'app' ? app : null),
    querySelector: () => null,
    addEventListener() {}
  };
  globalThis.document = document;
  globalThis.window = {
    document, innerWidth: 0, innerHeight: 0, addEventListener() {},
    matchMedia: () => ({ matches: false })
  };
  globalThis.ImageData = class { constructor(data, width, height) { Object.assign(this, { data, width, height }); } };
  globalThis.Blob = class {
    constructor(parts, options) {
      this.bytes = Buffer.concat(parts.map((p) => Buffer.from(p.buffer, p.byteOffset, p.byteLength)));
      this.type = options.type;
    }
  };
  URL.createObjectURL = (blob) => {
    const hash = crypto.createHash('sha256').update(blob.bytes).digest('hex').slice(0, 10);
    const name = 'picture.' + hash + '.' + EXTENSIONS[blob.type];
    pictures.set(name, blob.bytes);
    return name;
  };

  Module.postRun = [function () {
    const screen = app.childNodes.map((c) => c.markup()).join('');
    pictures.forEach((bytes, name) => {
      if (screen.includes('"' + name + '"')) fs.writeFileSync(path.join(process.argv[2], name), bytes);
    });
    process.stdout.write(screen + '\n');
  }];
})();
