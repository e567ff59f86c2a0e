// The few ways the page's scripts make and change elements, and the copy
// of a program's SVG that nothing can run in. A change of the page costs
// its layout only where it changes something.
export function element(tag, properties = {}, children = []) {
  const node = document.createElement(tag);
  Object.assign(node, properties);
  for (const child of children) node.append(child);
  return node;
}

export function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

export function setAttribute(node, name, value) {
  if (node.getAttribute(name) !== value) node.setAttribute(name, value);
}

export function setClass(node, name) {
  if (node.className !== name) node.className = name;
}

// The exact text of a rounded one, on request: the element's title, where
// it differs from the text shown.
export function setTitle(node, text, exact) {
  const title = exact && exact !== text ? exact : "";
  if (node.title === title) return;
  if (title) node.title = title;
  else node.removeAttribute("title");
}

// The list's items, one a text, where they are others; id(i) names item i.
// An item whose text and title stay is left as it is, so that the browser
// lays out only the items that change.
export function setItems(list, texts, id = null, titles = null) {
  while (list.children.length > texts.length) list.lastElementChild.remove();
  texts.forEach((text, i) => {
    let item = list.children[i];
    if (!item) {
      item = element("li", id ? { id: id(i) } : {});
      list.append(item);
    }
    setText(item, text);
    // An item's title gives its text with every digit, where that differs.
    setTitle(item, text, titles && titles[i]);
  });
}

// The attributes that both the drawing and the sweep's plot are written
// with; each adds its own few.
export const SVG_ATTRIBUTES = [
  "id",
  "version",
  "viewBox",
  "font-family",
  "x",
  "y",
  "x1",
  "y1",
  "x2",
  "y2",
  "cx",
  "cy",
  "r",
  "width",
  "height",
  "points",
  "fill",
  "stroke",
  "stroke-width",
  "stroke-linejoin",
  "stroke-dasharray",
  "font-size",
  "text-anchor",
];

const SVG = "http://www.w3.org/2000/svg";

const isAllowed = (node, kinds) => node.namespaceURI === SVG && kinds.elements.has(node.localName);
// The picture's own element is sized by the page (it fills the width it
// was made for) and hidden from screen readers, which the page tells.
const isSize = (name) => name === "width" || name === "height";
const ROOT_ATTRIBUTES = [
  ["aria-hidden", "true"],
  ["focusable", "false"],
];

// The source's attributes that a copy keeps, in order.
const copiedAttributes = (source, kinds, root) =>
  [...source.attributes].filter(({ name }) => kinds.attributes.has(name) && !(root && isSize(name)));

// A copy of the picture's elements made of the allowed ones alone.
function allowedCopy(source, kinds, root = false) {
  const copy = document.createElementNS(SVG, source.localName);
  for (const { name, value } of copiedAttributes(source, kinds, root)) copy.setAttribute(name, value);
  if (root) for (const [name, value] of ROOT_ATTRIBUTES) copy.setAttribute(name, value);
  for (const child of source.childNodes) {
    if (child.nodeType === Node.TEXT_NODE) copy.append(child.data);
    else if (child.nodeType === Node.ELEMENT_NODE && isAllowed(child, kinds)) copy.append(allowedCopy(child, kinds));
  }
  return copy;
}

// Whether the element shown has the attributes that allowedCopy would copy
// from the source, by name and in order; their values are set where they
// differ.
function patchAttributes(shown, source, kinds, root) {
  const now = shown.attributes;
  let k = 0;
  for (const { name, value } of copiedAttributes(source, kinds, root)) {
    const attribute = now[k++];
    if (!attribute || attribute.name !== name) return false;
    if (attribute.value !== value) attribute.value = value;
  }
  return now.length === k + (root ? ROOT_ATTRIBUTES.length : 0);
}

// Makes the copy shown the same as allowedCopy would make it anew,
// changing only the values and texts that differ and putting a new copy in
// place of each element that differs in its name or in the names of its
// attributes, so that the browser lays out and paints only those. False
// where the root itself differs, the copy then partly changed.
function patchCopy(shown, source, kinds, root = false) {
  if (!patchAttributes(shown, source, kinds, root)) return false;
  let part = shown.firstChild;
  for (let child = source.firstChild; child; child = child.nextSibling) {
    if (child.nodeType === Node.TEXT_NODE) {
      if (part && part.nodeType === Node.TEXT_NODE) {
        if (part.data !== child.data) part.data = child.data;
      } else {
        shown.insertBefore(document.createTextNode(child.data), part);
        continue;
      }
    } else if (child.nodeType === Node.ELEMENT_NODE && isAllowed(child, kinds)) {
      if (!part || part.nodeType !== Node.ELEMENT_NODE || part.localName !== child.localName) {
        shown.insertBefore(allowedCopy(child, kinds), part);
        continue;
      }
      if (!patchCopy(part, child, kinds)) {
        const copy = allowedCopy(child, kinds);
        part.replaceWith(copy);
        part = copy;
      }
    } else continue;
    part = part ? part.nextSibling : null;
  }
  while (part) {
    const next = part.nextSibling;
    part.remove();
    part = next;
  }
  return true;
}

// A program's picture parsed as SVG: its svg element, or null where it is
// no SVG picture.
function parsedPicture(text, kinds) {
  const parsed = new DOMParser().parseFromString(text, "image/svg+xml");
  if (parsed.getElementsByTagNameNS("*", "parsererror").length) return null;
  const root = parsed.documentElement;
  return isAllowed(root, kinds) && root.localName === "svg" ? root : null;
}

// A program's picture (the drawing, Explore's plot), parsed as SVG and
// copied element by element, with the elements and attributes of the
// kinds given ({ elements, attributes }, sets of names) alone; null where
// it is no SVG picture.
export function parseSvg(text, kinds) {
  const root = parsedPicture(text, kinds);
  return root ? allowedCopy(root, kinds, true) : null;
}

// Shows in host the picture as parseSvg copies it: the one shown changed
// where it differs, else a new copy. False, host emptied, where it is no
// SVG picture.
export function showSvg(host, text, kinds) {
  const root = parsedPicture(text, kinds);
  const shown = host.childElementCount === 1 && host.childNodes.length === 1 ? host.firstElementChild : null;
  if (root && shown && shown.namespaceURI === SVG && shown.localName === "svg" && patchCopy(shown, root, kinds, true))
    return true;
  host.replaceChildren(...(root ? [allowedCopy(root, kinds, true)] : []));
  return Boolean(root);
}
