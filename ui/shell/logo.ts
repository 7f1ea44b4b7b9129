// The program icon: an orange tile with a white tide line.
const svg =
  '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 32 32">' +
  '<rect width="32" height="32" rx="7" fill="#ff9c1c"/>' +
  '<path d="M5 19c3.5 0 3.5-4 7-4s3.5 4 7 4 3.5-4 7-4" fill="none" stroke="#fff" stroke-width="3" stroke-linecap="round"/>' +
  '<path d="M9 10h14" stroke="#fff" stroke-width="3" stroke-linecap="round"/>' +
  "</svg>";

export const LOGO_URL = `data:image/svg+xml,${encodeURIComponent(svg)}`;
