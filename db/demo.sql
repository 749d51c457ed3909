-- Demo data: a hardware and building-supplies company of Argentina with two business units.
-- Load after esquema.sql into a fresh file.

BEGIN TRANSACTION;

-- Configuration keys read at start-up, by the lookups and by the VAT check.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('DATOS',     'THEME',                           '1',        NULL, 0),
    ('DATOS',     'CANTIDADDECIMALES',               '2',        NULL, 0),
    ('DATOS',     'CANTIDADDECIMALESVENTAS',         '2',        NULL, 0),
    ('DATOS',     'SS_CONFIDENCIALIDAD',             'NO',       NULL, 0),
    ('DATOS',     'SS_BLOQUEOACTIVO',                'NO',       NULL, 0),
    ('DATOS',     'USAMULTILESMONEDAS',              'SI',       NULL, 0),
    ('DATOS',     'TITULOCLIENTES',                  'Clientes', NULL, 0),
    ('DATOS',     'TITULOPROVEEDORES',               'Proveedores', NULL, 0),
    ('DATOS',     'USAFACTURAPROFORMA',              'NO',       NULL, 0),
    ('DATOS',     'USACCOSTO',                       'SI',       NULL, 0),
    ('DATOS',     'USA_STK_STOCK_UDKG',              'NO',       NULL, 0),
    ('DATOS',     'UNIDADDEMEDIDA_M3',               'M3',       NULL, 0),
    ('DATOS',     'UNIDADDEMEDIDA_BL',               'BL',       NULL, 0),
    ('DATOS',     'UNIDADDEMEDIDA_KG',               'KG',       NULL, 0),
    ('DATOS',     'PERIODO',                         '2025',     NULL, 0),
    ('DATOS',     'RAZONSOCIALPORUNEG',              'NO',       NULL, 0),
    ('DATOS',     'VALIDACODIGOBARRA',               'NO',       NULL, 0),
    ('DATOS',     'CFONDO',                          '12648447', NULL, 0),
    ('DATOS',     'CLETRA',                          '0',        NULL, 0),
    ('DATOS',     'MODULOORDENDETRABAJO',            'SI',       NULL, 0),
    ('DATOS',     'V_MODIFICACPRECIO',               'SI',       NULL, 0),
    ('DATOS',     'C_MODIFICACPRECIO',               'SI',       NULL, 0),
    ('DATOS',     'MADERERA',                        'NO',       NULL, 0),
    ('DATOS',     'MAD_TIRAS',                       '',         NULL, 0),
    ('DATOS',     'MAD_P2',                          '',         NULL, 0),
    ('DATOS',     'MAD_ML',                          '',         NULL, 0),
    ('DATOS',     'MAD_M2',                          '',         NULL, 0),
    ('DATOS',     'MAD_HOJAS',                       '',         NULL, 0),
    ('DATOS',     'MAD_ML_P2',                       '',         NULL, 0),
    ('DATOS',     'MAD_M2_P2',                       '',         NULL, 0),
    ('DATOS',     'MAD_ML_M2',                       '',         NULL, 0),
    ('DATOS',     'CUENTACTRODIST',                  '5204',     NULL, 0),
    ('DATOS',     'MAXDTO',                          '15',       NULL, 1),
    ('DATOS',     'MAXDTOPROFORMA',                  '10',       NULL, 1),
    ('DATOS',     'PIDECLAVE_STOCKNEG',              'NO',       NULL, 1),
    ('DATOS',     'PIDECLAVE_MARKUPBASE',            'NO',       NULL, 1),
    ('DATOS',     'PIDECLAVE_LIMITECREDITO',         'SI',       NULL, 1),
    ('DATOS',     'UTILIZARFECHADIA',                'NO',       NULL, 0),
    ('DATOS',     'FECHAOPERHASTA',                  '31/12/2025', NULL, 0),
    ('DATOS',     'ASIGNACIONAUTOMATICADELOTEING',   'NO',       NULL, 0),
    ('DATOS',     'ASIGNACIONAUTOMATICADELOTEINGOP', 'NO',       NULL, 0),
    ('DATOS',     'CONDIVAEMPRESA',                  '1',        NULL, 0),
    ('DATOS',     'CONDIVA',                         '1',        NULL, 0),
    ('DATOS',     'TOP_DEFAULT',                     '1000',     NULL, 0),
    ('DATOS',     'USADESCUENTODIFERENCIALPORSOLAPA', 'SI',      NULL, 0),
    ('DATOS',     'SOLAPASERVICIOS',                 'SERVICIO TECNICO', NULL, 0),
    ('DATOS',     'SOLAPAARTICULOS',                 'REPUESTOS', NULL, 0),
    ('DATOS',     'SOLAPAOCONCEPTOS',                'OTROS CONCEPTOS', NULL, 0),
    ('IVA',       'PIVA',                            '21',       NULL, 0),
    ('IVA',       'PIVAREC',                         '10.5',     NULL, 0),
    ('IVA',       'PIVADIF',                         '27',       NULL, 0),
    ('IVA',       'PIVADIF1',                        '2.5',      NULL, 0),
    ('IVA',       'PIVADIF2',                        '5',        NULL, 0),
    ('CONSULTAS', 'MOSTRARSTOCKENCONSULTAS',         'SI',       NULL, 0),
    ('CONSULTAS', 'EXIGECLAVECONSULTALIKEARTICULOS', 'NO',       NULL, 0),
    ('CONSULTAS', 'USACONSULTALIKE',                 'SI',       NULL, 0),
    ('CONSULTAS', 'TOPCONSART',                      '1000',     NULL, 0),
    ('CONSULTAS', 'STK_NIVEL1',                      '32768',    NULL, 0),
    ('CONSULTAS', 'STK_NIVEL2',                      '16711680', NULL, 0),
    ('CONSULTAS', 'STK_NIVEL3',                      '255',      NULL, 0),
    ('CONSULTAS', 'STK_NIVEL4',                      '8421504',  NULL, 0),
    ('PRECIOS',   'NOM_PCLASE1',                     'Lista',        NULL, 0),
    ('PRECIOS',   'NOM_PCLASE2',                     'Mayorista',    NULL, 0),
    ('PRECIOS',   'NOM_PCLASE3',                     'Minorista',    NULL, 0),
    ('PRECIOS',   'NOM_PCLASE4',                     'Distribuidor', NULL, 0),
    ('PRECIOS',   'NOM_PCLASE5',                     'Gremio',       NULL, 0),
    ('PRECIOS',   'NOM_PCLASE6',                     'Contado',      NULL, 0),
    ('PRECIOS',   'NOM_PCLASE7',                     'Tarjeta',      NULL, 0),
    ('PRECIOS',   'NOM_PCLASE8',                     'Especial',     NULL, 0);

-- Users: one administrator and one counter operator.
INSERT INTO TA_USUARIOS (Nombre, NombreCompleto, Grupo, Administrador, UNegocio, IdCaja,
                         verproforma, sucot, letot, V_Descuentos) VALUES
    ('admin',    'Administrador del sistema', 'ADMINISTRACION', 1, '   1', '   1', 1, '0001', 'A', 1),
    ('operador', 'Operador de mostrador',     'VENTAS',         0, '   1', '   2', 0, '0001', 'B', 0);

-- Menu of the suite and the tasks granted to each user.
INSERT INTO TA_MENU (Menu, Clave, Nombre, Proceso) VALUES
    ('PRINCIPAL', '01',   'Menu Principal',          'MQ100KX'),
    ('PRINCIPAL', '0101', 'Carga de Tareas',         'SHELL:V_TA_LABORES'),
    ('PRINCIPAL', '0102', 'Tablas Auxiliares',       'SHELL:V_TA_CATALOGOS'),
    ('PRINCIPAL', '0103', 'Artículos',               'SHELL:V_MA_ARTICULOS'),
    ('PRINCIPAL', '0104', 'Clientes y Proveedores',  'SHELL:V_MA_PARROQUIANOS'),
    ('PRINCIPAL', '0105', 'Vendedores',              'SHELL:V_TA_VENDEDORES'),
    ('PRINCIPAL', '0106', 'Técnicos',                'SHELL:V_TA_Tecnicos');

INSERT INTO TA_LABORES (USUARIO, SISTEMA, TAREA) VALUES
    ('admin',    'GESTION', '01'),
    ('admin',    'GESTION', '0101'),
    ('admin',    'GESTION', '0102'),
    ('admin',    'GESTION', '0103'),
    ('admin',    'GESTION', '0104'),
    ('admin',    'GESTION', '0105'),
    ('admin',    'GESTION', '0106'),
    ('operador', 'GESTION', '0101'),
    ('operador', 'GESTION', '0104');

-- Currencies and the quotes of the first business days of 2025.
INSERT INTO TA_MONEDAS (CODIGO, DESCRIPCION, SIMBOLO) VALUES
    ('   1', 'Pesos',              '$'),
    ('   2', 'Dólares',            'U$S'),
    ('   3', 'Euros',              '€'),
    ('   4', 'Reales',             'R$'),
    ('   5', 'Dólares billete',    'U$B');

INSERT INTO TA_COTIZACION (FECHA_HORA, Moneda1, moneda2, moneda3, moneda4, moneda5)
WITH RECURSIVE dias(n, d) AS (
    SELECT 0, '2025-01-02'
    UNION ALL
    SELECT n + 1, date(d, '+1 day') FROM dias WHERE n < 89
)
SELECT d || ' 00:00:00', 1,
       round(1032.50 + n * 1.25, 2), round(1071.80 + n * 1.10, 2),
       round(168.40 + n * 0.35, 2),  round(1215.00 + n * 1.50, 2)
FROM dias
WHERE strftime('%w', d) NOT IN ('0', '6');

-- Business units, cash boxes (9 is confidential), depots (9 is confidential).
INSERT INTO V_TA_UnidadNegocio (Codigo, Descripcion, DepositosAsociados, SucursalCuenta, Grupo,
                                ModificaDiferencias, usaefc) VALUES
    ('   1', 'Casa Central Córdoba', '|   1|   3|', '0001', 'CENTRO', 0, 1),
    ('   2', 'Sucursal Rosario',     '|   2|',      '0002', 'LITORAL', 0, 1);

INSERT INTO V_TA_Cajas (IdCajas, Descripcion, UnidadNegocio, Confidencial) VALUES
    ('   1', 'Caja Principal',       '   1', 0),
    ('   2', 'Caja Mostrador',       '   1', 0),
    ('   4', 'Caja Rosario',         '   2', 0),
    ('   9', 'Caja Tesorería',       '   1', 1);

INSERT INTO V_TA_DEPOSITO (IdDeposito, Descripcion, UnidadNegocio, Compartido, Capacidad, IdUnidad,
                           EmpresaDestino, Confidencial, FechaHora_Grabacion) VALUES
    ('   1', 'Depósito Central',        '   1', 0, 1200, '  M3', NULL, 0, '2024-02-01 09:00:00'),
    ('   2', 'Depósito Rosario',        '   2', 0,  600, '  M3', NULL, 0, '2024-02-01 09:00:00'),
    ('   3', 'Depósito de Tránsito',    '   1', 1,  150, '  M3', NULL, 0, '2024-05-15 10:30:00'),
    ('   9', 'Depósito de Dirección',   '   1', 0,   40, '  M3', NULL, 1, '2024-02-01 09:00:00');

-- Points of sale (the third sells on line, the fourth is closed).
INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, Usuario, Password, INTERNET, BAJA,
                      CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas,
                      OL_ExceptoTablas) VALUES
    ('   1', 'Local Rosario Centro',  'pv-rosario\SQLEXPRESS', 'GESTION_ROS', 'replica', '', 0, 0, 1, 0, 0, 0, 0),
    ('   2', 'Local Córdoba Norte',   'pv-cordoba\SQLEXPRESS', 'GESTION_CBA', 'replica', '', 0, 0, 1, 0, 0, 1, 0),
    ('   3', 'Tienda en línea',       'web01',                 'GESTION_WEB', 'replica', '', 1, 0, 0, 0, 0, 1, 1),
    ('   4', 'Local Villa María',     'pv-vmaria\SQLEXPRESS',  'GESTION_VM',  'replica', '', 0, 1, 0, NULL, NULL, NULL, NULL);

-- Units and the family tree (9 is for internal use and confidential).
INSERT INTO V_TA_UNIDAD (IdUnidad, Descripcion) VALUES
    ('  UN', 'Unidad'),
    ('  LT', 'Litro'),
    ('  KG', 'Kilogramo'),
    ('  MT', 'Metro'),
    ('  M3', 'Metro cúbico'),
    ('  BL', 'Bulto'),
    ('  RL', 'Rollo');

INSERT INTO V_TA_FAMILIAS (IdFamilia, Descripcion, Confidencial) VALUES
    ('1',   'Ferretería', 0),
    ('10',  'Tornillería', 0),
    ('101', 'Tornillos y bulones', 0),
    ('102', 'Tuercas y arandelas', 0),
    ('11',  'Herramientas manuales', 0),
    ('12',  'Herramientas eléctricas', 0),
    ('2',   'Pinturería', 0),
    ('20',  'Látex', 0),
    ('21',  'Esmaltes y convertidores', 0),
    ('22',  'Accesorios de pintura', 0),
    ('3',   'Electricidad', 0),
    ('30',  'Cables', 0),
    ('31',  'Iluminación', 0),
    ('4',   'Plomería', 0),
    ('40',  'Caños y conexiones', 0),
    ('41',  'Griferías y llaves de paso', 0),
    ('9',   'Uso interno', 1);

-- Articles: every template combined with the variants of its kind. Codes are numbers
-- right-aligned to 25; bar codes carry the Argentine prefix 779 and a valid check digit.
INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, CodigoBarra, IdFamilia, IdUnidad, IdTipo,
                            Costo, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7,
                            Precio8, TasaIVA, Exento, Stock, PuntoPedido, Suspendido,
                            ActualizaCosto, CuentaProveedor, FechaHora_Grabacion)
WITH plantillas(p, familia, base, unidad, costo, clase, proveedor) AS (VALUES
    ( 1, '101', 'Tornillo autoperforante punta mecha', '  UN',    14, 'T', '     1'),
    ( 2, '101', 'Tornillo fix cabeza fresada',         '  UN',     9, 'T', '     1'),
    ( 3, '101', 'Tornillo para madera cabeza Phillips','  UN',     8, 'T', '     1'),
    ( 4, '101', 'Bulón cabeza hexagonal galvanizado',  '  UN',    38, 'B', '     1'),
    ( 5, '101', 'Varilla roscada zincada 1 m',         '  UN',   950, 'R', '     1'),
    ( 6, '102', 'Tuerca hexagonal zincada',            '  UN',     6, 'R', '     1'),
    ( 7, '102', 'Arandela plana zincada',              '  UN',     3, 'R', '     1'),
    ( 8, '102', 'Arandela grower',                     '  UN',     4, 'R', '     1'),
    ( 9, '10',  'Tarugo de nylon',                     '  UN',     5, 'R', '     1'),
    (10, '11',  'Destornillador punta Phillips',       '  UN',  2600, 'D', '     2'),
    (11, '11',  'Destornillador punta plana',          '  UN',  2400, 'D', '     2'),
    (12, '11',  'Llave combinada',                     '  UN',  4300, 'L', '     2'),
    (13, '11',  'Pinza universal',                     '  UN',  7800, 'P', '     2'),
    (14, '11',  'Pinza de punta',                      '  UN',  7200, 'P', '     2'),
    (15, '11',  'Martillo carpintero',                 '  UN',  9500, 'M', '     2'),
    (16, '12',  'Taladro percutor',                    '  UN', 78000, 'E', '     3'),
    (17, '12',  'Amoladora angular',                   '  UN', 64000, 'E', '     3'),
    (18, '12',  'Atornillador inalámbrico',            '  UN', 92000, 'E', '     3'),
    (19, '12',  'Sierra circular',                     '  UN', 115000,'E', '     3'),
    (20, '20',  'Látex interior blanco mate',          '  LT',  5200, 'V', '     4'),
    (21, '20',  'Látex exterior blanco',               '  LT',  6900, 'V', '     4'),
    (22, '20',  'Látex para cielorrasos antihongos',   '  LT',  6100, 'V', '     4'),
    (23, '20',  'Fijador sellador al agua',            '  LT',  3900, 'V', '     4'),
    (24, '21',  'Esmalte sintético brillante',         '  LT',  8800, 'C', '     4'),
    (25, '21',  'Esmalte sintético satinado',          '  LT',  9300, 'C', '     4'),
    (26, '21',  'Convertidor de óxido',                '  LT',  8100, 'C', '     4'),
    (27, '22',  'Pincel cerda natural',                '  UN',  1500, 'N', '     4'),
    (28, '22',  'Rodillo de lana',                     '  UN',  4200, 'Y', '     4'),
    (29, '22',  'Rodillo de espuma',                   '  UN',  2300, 'Y', '     4'),
    (30, '22',  'Lija al agua',                        '  UN',   450, 'G', '     4'),
    (31, '22',  'Lija para madera',                    '  UN',   380, 'G', '     4'),
    (32, '2',   'Aguarrás mineral',                    '  LT',  2900, 'V', '     4'),
    (33, '2',   'Thinner standard',                    '  LT',  3300, 'V', '     4'),
    (34, '30',  'Cable unipolar rollo 100 m',          '  RL', 21000, 'S', '     5'),
    (35, '30',  'Cable tipo taller 2 x rollo 100 m',   '  RL', 39000, 'S', '     5'),
    (36, '30',  'Cable tipo taller 3 x rollo 100 m',   '  RL', 52000, 'S', '     5'),
    (37, '31',  'Lámpara LED luz fría',                '  UN',  1100, 'W', '     5'),
    (38, '31',  'Lámpara LED luz cálida',              '  UN',  1150, 'W', '     5'),
    (39, '31',  'Reflector LED exterior',              '  UN',  6500, 'W', '     5'),
    (40, '3',   'Interruptor termomagnético',          '  UN',  5400, 'A', '     5'),
    (41, '3',   'Disyuntor diferencial',               '  UN', 24000, 'A', '     5'),
    (42, '40',  'Caño PVC sanitario 4 m',              '  UN',  5600, 'X', '     6'),
    (43, '40',  'Codo PVC 90°',                        '  UN',   780, 'X', '     6'),
    (44, '40',  'Ramal T PVC',                         '  UN',  1200, 'X', '     6'),
    (45, '40',  'Caño termofusión 4 m',                '  UN',  6200, 'F', '     6'),
    (46, '40',  'Codo termofusión 90°',                '  UN',   420, 'F', '     6'),
    (47, '40',  'Cupla termofusión',                   '  UN',   350, 'F', '     6'),
    (48, '41',  'Llave de paso esférica',              '  UN',  5900, 'Q', '     6'),
    (49, '41',  'Canilla de servicio',                 '  UN',  4100, 'Q', '     6'),
    (50, '41',  'Flexible mallado',                    '  UN',  2700, 'Q', '     6'),
    (51, '41',  'Grifería monocomando cocina',         '  UN', 68000, 'E', '     6'),
    (52, '4',   'Cinta de teflón',                     '  UN',   650, 'Z', '     6'),
    (53, '1',   'Cinta métrica',                       '  UN',  3200, 'Z', '     2'),
    (54, '1',   'Nivel de burbuja aluminio',           '  UN',  8900, 'Z', '     2'),
    (55, '12',  'Broca para metal HSS',                '  UN',   900, 'H', '     3'),
    (56, '12',  'Broca widia para hormigón',           '  UN',  1100, 'H', '     3'),
    (57, '12',  'Disco de corte para metal',           '  UN',  1300, 'K', '     3'),
    (58, '1',   'Silicona acética transparente',       '  UN',  3100, 'Z', '     2'),
    (59, '1',   'Espuma de poliuretano',               '  UN',  5600, 'Z', '     2'),
    (60, '9',   'Repuesto de autoelevador',            '  UN', 145000,'E', '     3')
),
variantes(clase, v, texto, factor) AS (VALUES
    ('T', 1, '6 x 1/2"', 1.0), ('T', 2, '8 x 1/2"', 1.1), ('T', 3, '8 x 3/4"', 1.2),
    ('T', 4, '8 x 1"', 1.3), ('T', 5, '10 x 1"', 1.5), ('T', 6, '10 x 1 1/2"', 1.7),
    ('T', 7, '12 x 2"', 2.1), ('T', 8, '14 x 2 1/2"', 2.6),
    ('B', 1, '1/4 x 1"', 1.0), ('B', 2, '1/4 x 2"', 1.3), ('B', 3, '5/16 x 1 1/2"', 1.6),
    ('B', 4, '5/16 x 3"', 2.0), ('B', 5, '3/8 x 2"', 2.3), ('B', 6, '3/8 x 4"', 2.9),
    ('B', 7, '1/2 x 3"', 3.6), ('B', 8, '1/2 x 5"', 4.8),
    ('R', 1, 'M4', 1.0), ('R', 2, 'M5', 1.2), ('R', 3, 'M6', 1.4), ('R', 4, 'M8', 1.9),
    ('R', 5, 'M10', 2.6), ('R', 6, 'M12', 3.5), ('R', 7, 'M16', 5.8),
    ('D', 1, 'Nº 0 x 75 mm', 1.0), ('D', 2, 'Nº 1 x 100 mm', 1.1), ('D', 3, 'Nº 2 x 100 mm', 1.2),
    ('D', 4, 'Nº 2 x 150 mm', 1.35), ('D', 5, 'Nº 3 x 150 mm', 1.5),
    ('L', 1, '8 mm', 1.0), ('L', 2, '10 mm', 1.05), ('L', 3, '12 mm', 1.1), ('L', 4, '13 mm', 1.15),
    ('L', 5, '14 mm', 1.2), ('L', 6, '17 mm', 1.4), ('L', 7, '19 mm', 1.6), ('L', 8, '22 mm', 1.9),
    ('P', 1, '6"', 1.0), ('P', 2, '7"', 1.15), ('P', 3, '8"', 1.3),
    ('M', 1, '300 g', 1.0), ('M', 2, '500 g', 1.25), ('M', 3, '750 g', 1.6),
    ('E', 1, 'línea hogar', 1.0), ('E', 2, 'línea profesional', 1.6), ('E', 3, 'línea industrial', 2.4),
    ('V', 1, '1 l', 1.0), ('V', 2, '4 l', 3.6), ('V', 3, '10 l', 8.5), ('V', 4, '20 l', 16.0),
    ('C', 1, 'blanco 1 l', 1.0), ('C', 2, 'negro 1 l', 1.0), ('C', 3, 'rojo bermellón 1 l', 1.1),
    ('C', 4, 'azul marino 1 l', 1.1), ('C', 5, 'verde inglés 1 l', 1.1), ('C', 6, 'gris espacial 1 l', 1.1),
    ('C', 7, 'blanco 4 l', 3.7), ('C', 8, 'negro 4 l', 3.7),
    ('N', 1, 'Nº 10', 1.0), ('N', 2, 'Nº 15', 1.2), ('N', 3, 'Nº 20', 1.4), ('N', 4, 'Nº 25', 1.7),
    ('N', 5, 'Nº 30', 2.0), ('N', 6, 'Nº 40', 2.5), ('N', 7, 'Nº 50', 3.1),
    ('Y', 1, '9 cm', 1.0), ('Y', 2, '17 cm', 1.5), ('Y', 3, '22 cm', 1.9),
    ('G', 1, 'grano 80', 1.0), ('G', 2, 'grano 100', 1.0), ('G', 3, 'grano 120', 1.0),
    ('G', 4, 'grano 150', 1.0), ('G', 5, 'grano 180', 1.05), ('G', 6, 'grano 220', 1.05),
    ('G', 7, 'grano 320', 1.1), ('G', 8, 'grano 400', 1.1),
    ('S', 1, '1 mm²', 1.0), ('S', 2, '1,5 mm²', 1.4), ('S', 3, '2,5 mm²', 2.2),
    ('S', 4, '4 mm²', 3.4), ('S', 5, '6 mm²', 5.0), ('S', 6, '10 mm²', 8.1),
    ('W', 1, '5 W', 1.0), ('W', 2, '7 W', 1.15), ('W', 3, '9 W', 1.3), ('W', 4, '12 W', 1.6),
    ('W', 5, '15 W', 1.9), ('W', 6, '18 W', 2.3), ('W', 7, '24 W', 2.9),
    ('A', 1, '2 x 10 A', 1.0), ('A', 2, '2 x 16 A', 1.05), ('A', 3, '2 x 20 A', 1.1),
    ('A', 4, '2 x 25 A', 1.2), ('A', 5, '2 x 32 A', 1.35), ('A', 6, '4 x 40 A', 3.2),
    ('X', 1, '40 mm', 1.0), ('X', 2, '50 mm', 1.3), ('X', 3, '63 mm', 1.7), ('X', 4, '110 mm', 2.9),
    ('F', 1, '20 mm', 1.0), ('F', 2, '25 mm', 1.45), ('F', 3, '32 mm', 2.2),
    ('Q', 1, '1/2"', 1.0), ('Q', 2, '3/4"', 1.4), ('Q', 3, '1"', 2.1),
    ('H', 1, '3 mm', 1.0), ('H', 2, '4 mm', 1.1), ('H', 3, '5 mm', 1.25), ('H', 4, '6 mm', 1.4),
    ('H', 5, '8 mm', 1.8), ('H', 6, '10 mm', 2.3), ('H', 7, '12 mm', 2.9),
    ('K', 1, '115 mm', 1.0), ('K', 2, '180 mm', 1.7), ('K', 3, '230 mm', 2.3),
    ('Z', 1, 'modelo chico', 1.0), ('Z', 2, 'modelo mediano', 1.5), ('Z', 3, 'modelo grande', 2.2)
),
filas AS (
    SELECT row_number() OVER (ORDER BY p.p, v.v) AS n, p.familia, p.unidad, p.proveedor,
           p.base || ' ' || v.texto AS descripcion, round(p.costo * v.factor, 2) AS costo
    FROM plantillas p JOIN variantes v ON v.clase = p.clase
),
codigos AS (
    SELECT f.*, '7790001' || printf('%05d', f.n) AS ean FROM filas f
)
SELECT printf('%25d', 10000 + n), descripcion,
       ean || ((10 - ((substr(ean, 1, 1) + substr(ean, 3, 1) + substr(ean, 5, 1) + substr(ean, 7, 1)
                      + substr(ean, 9, 1) + substr(ean, 11, 1)
                      + 3 * (substr(ean, 2, 1) + substr(ean, 4, 1) + substr(ean, 6, 1)
                             + substr(ean, 8, 1) + substr(ean, 10, 1) + substr(ean, 12, 1))) % 10)) % 10),
       familia, unidad, CASE WHEN n % 5 = 0 THEN '   2' ELSE '   1' END,
       costo, round(costo * 1.65, 2), round(costo * 1.35, 2), round(costo * 1.80, 2),
       round(costo * 1.25, 2), round(costo * 1.45, 2), round(costo * 1.55, 2),
       round(costo * 1.95, 2), round(costo * 1.30, 2),
       21, 0,
       (n * 37) % 150 - 20,
       ((n * 13) % 4) * 10,
       CASE WHEN n % 41 = 0 THEN 1 ELSE 0 END,
       CASE WHEN n % 3 = 0 THEN 1 ELSE 0 END,
       proveedor, '2024-03-01 09:00:00'
FROM codigos;

-- VAT conditions, sellers, customers, suppliers and contacts.
INSERT INTO TA_CONDIVA (CODIGO, DESCRIPCION) VALUES
    ('   1', 'IVA Responsable Inscripto'),
    ('   4', 'IVA Sujeto Exento'),
    ('   5', 'Consumidor Final'),
    ('   6', 'Responsable Monotributo'),
    ('   7', 'Sujeto No Categorizado');

INSERT INTO V_TA_VENDEDORES (IdVendedor, Nombre, Comision, Telefono) VALUES
    ('   1', 'Ricardo Sosa',      3.0, '351 412-3301'),
    ('   2', 'Mariana Quiroga',   3.5, '351 412-3302'),
    ('   3', 'Hernán Bustos',     2.5, '341 455-8810'),
    ('   4', 'Vendedor Web',      0.0, NULL);

INSERT INTO MA_CLIENTES (Codigo, Codigo_sucursal, Razon_Social, Contacto, Domicilio, Localidad,
                         Provincia, Telefono, CUIT, CondIva, IdVendedor, Dada_De_Baja)
WITH RECURSIVE nros(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM nros WHERE n < 72),
rubros(i, r) AS (VALUES
    (0, 'Ferretería'), (1, 'Corralón'), (2, 'Construcciones'), (3, 'Pinturería'),
    (4, 'Electricidad'), (5, 'Sanitarios'), (6, 'Mantenimiento'), (7, 'Carpintería')),
apellidos(i, a) AS (VALUES
    (0, 'Gómez'), (1, 'Fernández'), (2, 'Rodríguez'), (3, 'López'), (4, 'Martínez'),
    (5, 'García'), (6, 'Pérez'), (7, 'Sánchez'), (8, 'Romero'), (9, 'Díaz'),
    (10, 'Álvarez'), (11, 'Torres'), (12, 'Ruiz'), (13, 'Suárez'), (14, 'Acosta'),
    (15, 'Benítez'), (16, 'Medina'), (17, 'Herrera')),
formas(i, f) AS (VALUES (0, ' S.R.L.'), (1, ' S.A.'), (2, ' e Hijos'), (3, ' Hnos.')),
nombres(i, nm) AS (VALUES
    (0, 'Juan'), (1, 'María'), (2, 'Carlos'), (3, 'Laura'), (4, 'Jorge'),
    (5, 'Silvia'), (6, 'Diego'), (7, 'Paula'), (8, 'Martín'), (9, 'Andrea'), (10, 'Gustavo')),
calles(i, c) AS (VALUES
    (0, 'Av. Colón'), (1, 'San Martín'), (2, 'Belgrano'), (3, 'Av. Pellegrini'),
    (4, 'Sarmiento'), (5, 'Rivadavia'), (6, 'Mitre'), (7, 'Av. Vélez Sarsfield'), (8, 'Urquiza')),
lugares(i, loc, prov, car) AS (VALUES
    (0, 'Córdoba', 'Córdoba', '351'), (1, 'Rosario', 'Santa Fe', '341'),
    (2, 'Villa Carlos Paz', 'Córdoba', '3541'), (3, 'Santa Fe', 'Santa Fe', '342'),
    (4, 'Río Cuarto', 'Córdoba', '358'), (5, 'Mendoza', 'Mendoza', '261'),
    (6, 'Villa María', 'Córdoba', '353'), (7, 'Paraná', 'Entre Ríos', '343'),
    (8, 'San Francisco', 'Córdoba', '3564'), (9, 'Rafaela', 'Santa Fe', '3492'))
SELECT printf('%6d', n), 0,
       (SELECT r FROM rubros WHERE i = n % 8) || ' ' || (SELECT a FROM apellidos WHERE i = (n * 5) % 18)
           || (SELECT f FROM formas WHERE i = (n / 3) % 4),
       (SELECT nm FROM nombres WHERE i = (n * 3) % 11) || ' '
           || (SELECT a FROM apellidos WHERE i = (n * 7 + 4) % 18),
       (SELECT c FROM calles WHERE i = n % 9) || ' ' || (100 + (n * 53) % 3900),
       (SELECT loc FROM lugares WHERE i = (n * 3) % 10),
       (SELECT prov FROM lugares WHERE i = (n * 3) % 10),
       (SELECT car FROM lugares WHERE i = (n * 3) % 10) || ' ' || printf('%03d', 400 + n) || '-'
           || printf('%04d', (n * 7919) % 10000),
       '30' || printf('%08d', 70100000 + n * 3571) || ((n * 7) % 10),
       CASE WHEN n % 6 = 0 THEN '   6' WHEN n % 11 = 0 THEN '   5' ELSE '   1' END,
       printf('%4d', 1 + n % 3),
       CASE WHEN n % 17 = 0 THEN 1 ELSE 0 END
FROM nros;

INSERT INTO MA_PROVEEDORES (Codigo, Razon_Social, Contacto, Domicilio, Localidad, Telefono, CUIT,
                            Dada_De_Baja) VALUES
    ('     1', 'Tornicor Distribuidora S.A.',        'Pablo Ferreyra',   'Ruta 9 km 695',          'Córdoba',        '351 496-2200', '30712345018', 0),
    ('     2', 'Herramientas del Centro S.R.L.',     'Gabriela Luna',    'Av. Circunvalación 2450', 'Córdoba',       '351 475-1180', '30698765436', 0),
    ('     3', 'Electromecánica Litoral S.A.',       'Sergio Ponce',     'Bv. Oroño 3120',          'Rosario',       '341 430-9900', '30701239874', 0),
    ('     4', 'Pinturas Mediterránea S.A.',         'Claudia Ríos',     'Av. Fuerza Aérea 4800',   'Córdoba',       '351 461-7070', '30705556662', 0),
    ('     5', 'Conductores Eléctricos del Sur S.A.','Raúl Domínguez',   'Calle 14 Nº 1230',        'Berazategui',   '11 4256-3030', '30707778881', 0),
    ('     6', 'Sanitarios Cuyo S.R.L.',             'Verónica Moyano',  'Acceso Este 1500',        'Guaymallén',    '261 431-6060', '30709990003', 0),
    ('     7', 'Importadora Andina S.A.',            'Federico Ibarra',  'Av. Belgrano 980',        'Mendoza',       '261 429-1515', '30710001114', 1),
    ('     8', 'Fletes Serranos S.R.L.',             'Miguel Carranza',  'Ruta 20 km 12',           'Villa Carlos Paz', '3541 42-8080', '30711112225', 0);

INSERT INTO MA_CONTACTOS (Nombre_y_Apellido, Domicilio, Localidad, Telefono, Email, Empresa) VALUES
    ('Pablo Ferreyra',   'Ruta 9 km 695',           'Córdoba',  '351 496-2201', 'pferreyra@tornicor.com.ar',      'Tornicor Distribuidora S.A.'),
    ('Gabriela Luna',    'Av. Circunvalación 2450', 'Córdoba',  '351 475-1181', 'gluna@herrcentro.com.ar',        'Herramientas del Centro S.R.L.'),
    ('Sergio Ponce',     'Bv. Oroño 3120',          'Rosario',  '341 430-9901', 'sponce@electrolitoral.com.ar',   'Electromecánica Litoral S.A.'),
    ('Claudia Ríos',     'Av. Fuerza Aérea 4800',   'Córdoba',  '351 461-7071', 'crios@pinturasmed.com.ar',       'Pinturas Mediterránea S.A.'),
    ('Esteban Giménez',  'Obispo Trejo 250',        'Córdoba',  '351 422-1010', 'egimenez@estudiogimenez.com.ar', 'Estudio Contable Giménez'),
    ('Lucía Cabrera',    'Córdoba 1540',            'Rosario',  '341 440-2323', 'lcabrera@constructoralc.com.ar', 'Constructora LC'),
    ('Norberto Aguirre', 'Belgrano 77',             'Río Cuarto','358 463-5050', 'naguirre@aguirreobras.com.ar',  'Aguirre Obras'),
    ('Mónica Peralta',   'Sarmiento 912',           'Villa María','353 452-6161', 'mperalta@gmail.com',           NULL);

-- Technicians, service tasks and maintenance plans.
INSERT INTO V_TA_TECNICOS (IdTecnico, Nombre, Especialidad, Telefono, FechaHora_Grabacion) VALUES
    ('   1', 'Oscar Villalba',   'Electricidad',            '351 155-201010', '2024-02-01 09:00:00'),
    ('   2', 'Daniel Moreno',    'Refrigeración y calefacción', '351 155-202020', '2024-02-01 09:00:00'),
    ('   3', 'Walter Ledesma',   'Plomería y gas',          '351 155-203030', '2024-02-01 09:00:00'),
    ('   4', 'Cristian Ojeda',   'Albañilería y pintura',   '341 155-204040', '2024-06-10 11:15:00');

INSERT INTO V_TA_LABORES (IdTarea, Descripcion, adicional, DescripcionAdicional, HorasEstimadas,
                          Segundos, ValorHora, ValorHora2, ValorHora3, ValorHora4, ValorHora5,
                          ValorHora6, ValorHora7, ValorHora8, ValorCosto, TasaIVA, ModificaValor,
                          Exento, PideDatosAdic, IdTecnico, CuentaContable, IdTareaComplementaria,
                          HabilitarPara, PIDEFHPRESENTACION, PIDEFHEMISION, PIDENROEXP,
                          PIDEFHENTREGA, PIDEhs, PIDEkm) VALUES
    ('   1', 'Mano de obra general', NULL, NULL, 60, 0,
        18000, 15300, 19800, 14400, 16200, 17100, 20700, 15000, 9000, 21, 1, 0, 0,
        '   4', '4102', NULL, 'CV', 0, 0, 0, 0, 0, 0),
    ('   2', 'Instalación eléctrica domiciliaria', 'Por boca', NULL, 240, 0,
        22000, 18700, 24200, 17600, 19800, 20900, 25300, 18500, 11500, 21, 1, 0, 0,
        '   1', '4102', '   9', 'V', 0, 0, 0, 1, 0, 0),
    ('   3', 'Service de aire acondicionado split', 'Hasta 6000 frigorías',
        'Limpieza de filtros y serpentinas, control de carga de gas, revisión de drenaje y prueba de funcionamiento en frío y calor.',
        120, 0, 26000, 22100, 28600, 20800, 23400, 24700, 29900, 21500, 13000, 21, 1, 0, 1,
        '   2', '4102', NULL, 'VN', 0, 0, 0, 1, 0, 0),
    ('   4', 'Colocación de cerámicos', 'Por m²', NULL, 45, 0,
        15000, 12750, 16500, 12000, 13500, 14250, 17250, 12500, 7800, 10.5, 1, 0, 0,
        '   4', '4102', NULL, 'CV', 0, 0, 0, 0, 0, 0),
    ('   5', 'Pintura de interiores', 'Por m², dos manos', NULL, 20, 0,
        9000, 7650, 9900, 7200, 8100, 8550, 10350, 7500, 4600, 10.5, 1, 0, 0,
        '   4', '4102', NULL, 'V', 0, 0, 0, 0, 0, 0),
    ('   6', 'Reparación de pérdida de agua', NULL, NULL, 90, 0,
        21000, 17850, 23100, 16800, 18900, 19950, 24150, 17500, 10500, 21, 1, 0, 0,
        '   3', '4102', NULL, 'VN', 0, 0, 0, 0, 0, 0),
    ('   7', 'Mantenimiento preventivo de caldera', 'Incluye limpieza de quemadores',
        'Revisión de quemadores, piloto, termocupla, vaso de expansión y presión del circuito. Se entrega constancia.',
        150, 0, 28000, 23800, 30800, 22400, 25200, 26600, 32200, 23000, 14500, 21, 0, 0, 1,
        '   2', '4102', '   8', 'VN', 1, 1, 0, 0, 0, 0),
    ('   8', 'Limpieza de quemadores', NULL, NULL, 40, 0,
        24000, 20400, 26400, 19200, 21600, 22800, 27600, 20000, 12000, 21, 1, 0, 0,
        '   2', '4102', NULL, 'V', 0, 0, 0, 0, 0, 0),
    ('   9', 'Diagnóstico de falla eléctrica', NULL, NULL, 60, 0,
        20000, 17000, 22000, 16000, 18000, 19000, 23000, 16500, 10000, 21, 1, 0, 0,
        '   1', '4102', NULL, 'VN', 0, 0, 1, 0, 0, 0),
    ('  10', 'Armado y colocación de muebles', NULL, NULL, 180, 0,
        17000, 14450, 18700, 13600, 15300, 16150, 19550, 14000, 8500, 21, 1, 0, 0,
        '   4', '4102', NULL, 'V', 0, 0, 0, 1, 0, 0),
    ('  11', 'Flete y traslado local', 'Hasta 30 km', NULL, 60, 0,
        16000, 13600, 17600, 12800, 14400, 15200, 18400, 13200, 9500, 21, 1, 0, 0,
        NULL, '4102', NULL, 'VT', 0, 0, 0, 1, 1, 1),
    ('  12', 'Visita técnica a domicilio', NULL, NULL, 30, 0,
        12000, 10200, 13200, 9600, 10800, 11400, 13800, 10000, 5000, 21, 0, 0, 0,
        NULL, '4102', NULL, 'CVTN', 0, 0, 0, 0, 0, 0);

INSERT INTO V_MA_MANTENIMIENTOS (Codigo, Descripcion, FrecuenciaDias, IdTarea) VALUES
    ('   1', 'Caldera: revisión anual',               365, '   7'),
    ('   2', 'Aire acondicionado: service de verano', 365, '   3'),
    ('   3', 'Tablero eléctrico: control semestral',  180, '   9'),
    ('   4', 'Instalación sanitaria: control anual',  365, '   6'),
    ('   5', 'Edificio: mantenimiento mensual',        30, '   1');

-- Banks, by their Argentine bank codes.
INSERT INTO V_TA_BANCOS (IdBanco, Descripcion, CUIT, FechaHora_Grabacion) VALUES
    ('   7', 'Banco de Galicia y Buenos Aires',   '30500001735', '2024-02-01 09:00:00'),
    ('  11', 'Banco de la Nación Argentina',      '30500010912', '2024-02-01 09:00:00'),
    ('  14', 'Banco de la Provincia de Buenos Aires', '33999242109', '2024-02-01 09:00:00'),
    ('  17', 'Banco BBVA Argentina',              '30500003193', '2024-02-01 09:00:00'),
    ('  20', 'Banco de la Provincia de Córdoba',  '30999228565', '2024-02-01 09:00:00'),
    ('  72', 'Banco Santander Argentina',         '30500008454', '2024-02-01 09:00:00'),
    (' 285', 'Banco Macro',                       '30500010084', '2024-02-01 09:00:00');

-- Chart of accounts (5203 and 110105 are confidential), cost centres and positions.
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial) VALUES
    ('1',      'ACTIVO',                          1, 1, '   1', 0),
    ('11',     'ACTIVO CORRIENTE',                1, 2, '   1', 0),
    ('1101',   'CAJA Y BANCOS',                   1, 3, '   1', 0),
    ('110101', 'Caja en pesos',                   0, 4, '   1', 0),
    ('110102', 'Caja en dólares',                 0, 4, '   2', 0),
    ('110103', 'Banco Nación cuenta corriente',   0, 4, '   1', 0),
    ('110104', 'Banco Galicia cuenta corriente',  0, 4, '   1', 0),
    ('110105', 'Fondo fijo Dirección',            0, 4, '   1', 1),
    ('1102',   'CRÉDITOS POR VENTAS',             1, 3, '   1', 0),
    ('110201', 'Deudores por ventas',             0, 4, '   1', 0),
    ('110202', 'Valores a depositar',             0, 4, '   1', 0),
    ('110203', 'Tarjetas de crédito a cobrar',    0, 4, '   1', 0),
    ('1103',   'OTROS CRÉDITOS',                  1, 3, '   1', 0),
    ('110301', 'IVA crédito fiscal',              0, 4, '   1', 0),
    ('110302', 'Percepciones de IIBB sufridas',   0, 4, '   1', 0),
    ('1104',   'BIENES DE CAMBIO',                1, 3, '   1', 0),
    ('110401', 'Mercaderías de reventa',          0, 4, '   1', 0),
    ('12',     'ACTIVO NO CORRIENTE',             1, 2, '   1', 0),
    ('1201',   'BIENES DE USO',                   1, 3, '   1', 0),
    ('120101', 'Rodados',                         0, 4, '   1', 0),
    ('120102', 'Herramientas y equipos',          0, 4, '   1', 0),
    ('2',      'PASIVO',                          1, 1, '   1', 0),
    ('21',     'PASIVO CORRIENTE',                1, 2, '   1', 0),
    ('2101',   'DEUDAS COMERCIALES',              1, 3, '   1', 0),
    ('210101', 'Proveedores',                     0, 4, '   1', 0),
    ('210102', 'Cheques diferidos emitidos',      0, 4, '   1', 0),
    ('2102',   'DEUDAS FISCALES',                 1, 3, '   1', 0),
    ('210201', 'IVA débito fiscal',               0, 4, '   1', 0),
    ('210202', 'Ingresos brutos a pagar',         0, 4, '   1', 0),
    ('2103',   'DEUDAS SOCIALES',                 1, 3, '   1', 0),
    ('210301', 'Sueldos a pagar',                 0, 4, '   1', 0),
    ('210302', 'Cargas sociales a pagar',         0, 4, '   1', 0),
    ('3',      'PATRIMONIO NETO',                 1, 1, '   1', 0),
    ('3101',   'Capital social',                  0, 3, '   1', 0),
    ('3102',   'Resultados no asignados',         0, 3, '   1', 0),
    ('4',      'INGRESOS',                        1, 1, '   1', 0),
    ('41',     'VENTAS',                          1, 2, '   1', 0),
    ('4101',   'Ventas de mercaderías',           0, 3, '   1', 0),
    ('4102',   'Ingresos por servicios',          0, 3, '   1', 0),
    ('42',     'OTROS INGRESOS',                  1, 2, '   1', 0),
    ('4201',   'Intereses ganados',               0, 3, '   1', 0),
    ('5',      'EGRESOS',                         1, 1, '   1', 0),
    ('51',     'COSTO DE VENTAS',                 1, 2, '   1', 0),
    ('5101',   'Costo de mercaderías vendidas',   0, 3, '   1', 0),
    ('52',     'GASTOS DE ADMINISTRACIÓN',        1, 2, '   1', 0),
    ('5201',   'Sueldos y jornales',              0, 3, '   1', 0),
    ('5202',   'Cargas sociales',                 0, 3, '   1', 0),
    ('5203',   'Honorarios de Dirección',         0, 3, '   1', 1),
    ('5204',   'Alquileres',                      0, 3, '   1', 0),
    ('5205',   'Servicios públicos',              0, 3, '   1', 0),
    ('53',     'GASTOS DE COMERCIALIZACIÓN',      1, 2, '   1', 0),
    ('5301',   'Fletes y acarreos',               0, 3, '   1', 0),
    ('5302',   'Publicidad',                      0, 3, '   1', 0),
    ('5303',   'Comisiones de vendedores',        0, 3, '   1', 0);

INSERT INTO TA_CCOSTO (Codigo, Descripcion) VALUES
    ('A1',  'Administración'),
    ('A10', 'Contaduría'),
    ('A11', 'Tesorería'),
    ('B',   'Comercial'),
    ('B1',  'Ventas mostrador'),
    ('B2',  'Ventas a empresas'),
    ('C',   'Servicio técnico'),
    ('C1',  'Taller'),
    ('C2',  'Servicio a domicilio');

INSERT INTO MA_POSICIONES (IdPosicion, Descripcion) VALUES
    ('01',     'Dirección General'),
    ('0101',   'Gerencia Comercial'),
    ('010101', 'Jefatura de Ventas'),
    ('010102', 'Atención al Cliente'),
    ('0102',   'Gerencia Administrativa'),
    ('010201', 'Contaduría'),
    ('010202', 'Tesorería'),
    ('0103',   'Gerencia de Operaciones'),
    ('010301', 'Taller de Servicio Técnico'),
    ('010302', 'Depósito y Logística'),
    ('02',     'Consultores externos');

-- Accounting entries of January and February 2025, and their daily accumulations.
INSERT INTO MV_ASIENTOS (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO],
                         MES_OPERATIVO, FECHA, DEBE, HABER, DETALLE, CCOSTO) VALUES
    ('110101', 1, '  AP', '0001', '00000001', 'X', 1, 1, '2025-01-02 00:00:00',   500000,        0, 'Asiento de apertura', NULL),
    ('110103', 2, '  AP', '0001', '00000001', 'X', 1, 1, '2025-01-02 00:00:00',  2500000,        0, 'Asiento de apertura', NULL),
    ('110401', 3, '  AP', '0001', '00000001', 'X', 1, 1, '2025-01-02 00:00:00',  8000000,        0, 'Asiento de apertura', NULL),
    ('3101',   4, '  AP', '0001', '00000001', 'X', 1, 1, '2025-01-02 00:00:00',        0, 10000000, 'Asiento de apertura', NULL),
    ('3102',   5, '  AP', '0001', '00000001', 'X', 1, 1, '2025-01-02 00:00:00',        0,  1000000, 'Asiento de apertura', NULL),
    ('110201', 1, '  FC', '0001', '00000125', 'A', 2, 1, '2025-01-15 00:00:00',   121000,        0, 'Factura A 0001-00000125', NULL),
    ('4101',   2, '  FC', '0001', '00000125', 'A', 2, 1, '2025-01-15 00:00:00',        0,   100000, 'Factura A 0001-00000125', 'B2'),
    ('210201', 3, '  FC', '0001', '00000125', 'A', 2, 1, '2025-01-15 00:00:00',        0,    21000, 'Factura A 0001-00000125', NULL),
    ('110103', 1, '  RC', '0001', '00000042', 'X', 3, 1, '2025-01-20 00:00:00',   121000,        0, 'Recibo 0001-00000042', NULL),
    ('110201', 2, '  RC', '0001', '00000042', 'X', 3, 1, '2025-01-20 00:00:00',        0,   121000, 'Recibo 0001-00000042', NULL),
    ('5201',   1, '  AS', '0001', '00000004', 'X', 4, 1, '2025-01-31 00:00:00',  1800000,        0, 'Sueldos de enero', 'A10'),
    ('5203',   2, '  AS', '0001', '00000004', 'X', 4, 1, '2025-01-31 00:00:00',   900000,        0, 'Honorarios de enero', 'A1'),
    ('210301', 3, '  AS', '0001', '00000004', 'X', 4, 1, '2025-01-31 00:00:00',        0,  2700000, 'Sueldos de enero', NULL),
    ('110201', 1, '  FC', '0001', '00000311', 'B', 5, 2, '2025-02-05 00:00:00',    60500,        0, 'Factura B 0001-00000311', NULL),
    ('4102',   2, '  FC', '0001', '00000311', 'B', 5, 2, '2025-02-05 00:00:00',        0,    50000, 'Factura B 0001-00000311', 'C2'),
    ('210201', 3, '  FC', '0001', '00000311', 'B', 5, 2, '2025-02-05 00:00:00',        0,    10500, 'Factura B 0001-00000311', NULL),
    ('110105', 1, '  AS', '0001', '00000006', 'X', 6, 2, '2025-02-10 00:00:00',   200000,        0, 'Reposición fondo fijo', NULL),
    ('110101', 2, '  AS', '0001', '00000006', 'X', 6, 2, '2025-02-10 00:00:00',        0,   200000, 'Reposición fondo fijo', NULL);

INSERT INTO AC_CUENTASDIARIO (CUENTA, FECHA, DEBE, HABER)
SELECT CUENTA, FECHA, SUM(DEBE), SUM(HABER) FROM MV_ASIENTOS GROUP BY CUENTA, FECHA;

INSERT INTO AC_CUENTASDIARIO_CCOSTO (CUENTA, CCOSTO, FECHA, DEBE, HABER)
SELECT CUENTA, CCOSTO, FECHA, SUM(DEBE), SUM(HABER) FROM MV_ASIENTOS
WHERE CCOSTO IS NOT NULL GROUP BY CUENTA, CCOSTO, FECHA;

-- Lookup dialog: customers whose names carry quotes or no contact, and electrical boxes
-- covering the four stock levels (no reorder point with stock, above, below and at it).
INSERT INTO MA_CLIENTES (Codigo, Codigo_sucursal, Razon_Social, Contacto, Domicilio, Localidad,
                         Provincia, Telefono, CUIT, CondIva, IdVendedor, Dada_De_Baja) VALUES
    ('    73', 0, 'Ferretería O''Brien S.R.L.', 'Patricio O''Brien', 'Av. Colón 1450', 'Córdoba',
     'Córdoba', '351 480-1173', '30-71234567-3', '   1', '   1', 0),
    ('    74', 0, 'D''Angelo Materiales', NULL, 'Mitre 220', 'Rosario', 'Santa Fe', '341 440-7774',
     '30-70987654-1', '   1', '   3', 0),
    ('    75', 0, 'Corralón 100% Obra S.A.', 'Andrea Díaz', 'Urquiza 915', 'Santa Fe', 'Santa Fe',
     '342 455-0175', '30-71555444-9', '   1', '   2', 1);

INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, CodigoBarra, IdFamilia, IdUnidad, IdTipo,
                            Costo, Precio1, Precio2, Precio3, Precio4, Precio5, Precio6, Precio7,
                            Precio8, TasaIVA, Exento, Stock, PuntoPedido, Suspendido,
                            ActualizaCosto, CuentaProveedor, FechaHora_Grabacion) VALUES
    ('                    10401', 'Caja de paso roja 10 x 10', NULL, '101', '  UN', NULL,
     850, 1360, 1190, 1530, 1100, 1250, 1300, 1420, 1200, 21, 0, 40, 0, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    10402', 'Caja estanca roja IP65', NULL, '101', '  UN', NULL,
     2100, 3360, 2940, 3780, 2730, 3100, 3200, 3500, 2900, 21, 0, 25, 10, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    10403', 'Caja rectangular roja embutir', NULL, '101', '  UN', NULL,
     320, 512, 448, 576, 416, 470, 490, 540, 450, 21, 0, 4, 12, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    10404', 'Caja octogonal chapa', NULL, '101', '  UN', NULL,
     410, 656, 574, 738, 533, 600, 630, 690, 580, 21, 0, 15, 15, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    10405', 'Caja de luz "O''Brien" mignon', NULL, '101', '  UN', NULL,
     280, 448, 392, 504, 364, 410, 430, 470, 400, 21, 0, 0, 0, 0, 0, '     1', '2025-01-02 09:00:00');

-- Article lookup. Bar codes and supplier codes stand right-aligned to 25 like the article
-- codes, except one supplier code typed with a dot ("AB.12") and stored as typed. Every tenth
-- article has a shipping-unit code (14 digits, box unit "  BL"); every seventh has four
-- further bar codes, the second with the box unit on every fourteenth and none otherwise.
UPDATE V_MA_ARTICULOS SET CodigoBarra = printf('%25s', CodigoBarra) WHERE CodigoBarra IS NOT NULL;

UPDATE V_MA_ARTICULOS SET CODIGOBARRADUN = printf('%25s', '1' || LTRIM(CodigoBarra)), UD_TTE = '  BL'
WHERE CodigoBarra IS NOT NULL AND CAST(IdArticulo AS INTEGER) % 10 = 0;

UPDATE V_MA_ARTICULOS
SET CODIGOBARRA1 = printf('%25s', '781' || printf('%010d', CAST(IdArticulo AS INTEGER))), UMCB1 = '  UN',
    CODIGOBARRA2 = printf('%25s', '782' || printf('%010d', CAST(IdArticulo AS INTEGER))),
    UMCB2 = CASE WHEN CAST(IdArticulo AS INTEGER) % 14 = 0 THEN '  BL' END,
    CODIGOBARRA3 = printf('%25s', '783' || printf('%010d', CAST(IdArticulo AS INTEGER))), UMCB3 = '  RL',
    CODIGOBARRA4 = printf('%25s', '784' || printf('%010d', CAST(IdArticulo AS INTEGER)))
WHERE CodigoBarra IS NOT NULL AND CAST(IdArticulo AS INTEGER) % 7 = 0;

-- Supplier codes: Tornicor ("     1") and Herramientas del Centro ("     2").
UPDATE V_MA_ARTICULOS SET CodigoArtProveedor = printf('%25s', 'TC-' || (CAST(IdArticulo AS INTEGER) - 10000))
WHERE CuentaProveedor = '     1' AND CAST(IdArticulo AS INTEGER) < 10400;
UPDATE V_MA_ARTICULOS SET CodigoArtProveedor = printf('%25s', 'HC-' || (CAST(IdArticulo AS INTEGER) - 10000))
WHERE CuentaProveedor = '     2';
UPDATE V_MA_ARTICULOS SET CodigoArtProveedor = 'AB.12' WHERE IdArticulo = '                    10070';

-- Weighed articles (in-store codes 90001 and 90002), codes with a quote, and a suspended
-- article without a description.
INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, CodigoBarra, IdFamilia, IdUnidad, IdTipo,
                            Costo, Precio1, TasaIVA, Exento, Stock, PuntoPedido, Suspendido,
                            ActualizaCosto, CuentaProveedor, FechaHora_Grabacion) VALUES
    ('                    90001', 'Clavos punta París a granel', NULL, '1', '  KG', '   1',
     2600, 4290, 21, 0, 80, 0, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    90002', 'Arandelas sueltas por unidad', NULL, '1', '  UN', '   1',
     3, 5, 21, 0, 900, 0, 0, 0, '     1', '2025-01-02 09:00:00'),
    ('                    90003', NULL, NULL, '1', '  UN', '   1',
     100, 165, 21, 0, 0, 0, 1, 0, '     1', '2025-01-02 09:00:00'),
    ('                    CJ''01', 'Cinta de embalar transparente', NULL, '1', '  UN', '   1',
     900, 1485, 21, 0, 30, 0, 0, 0, '     2', '2025-01-02 09:00:00'),
    ('                    CJX01', 'Cinta de embalar marrón', NULL, '1', '  UN', '   1',
     900, 1485, 21, 0, 30, 0, 0, 0, '     2', '2025-01-02 09:00:00');

-- Purchase list "   7" of Herramientas del Centro, with the supplier's own codes, and one row
-- of a sales list under the same list code.
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, idunidad)
SELECT '   7', 'C', IdArticulo,
       CASE WHEN IdArticulo = '                    10070' THEN printf('%25s', 'AB.12')
            ELSE printf('%25s', 'L7-' || (CAST(IdArticulo AS INTEGER) - 10000)) END,
       IdUnidad
FROM V_MA_ARTICULOS
WHERE CuentaProveedor = '     2' AND IdArticulo BETWEEN '                    10001' AND '                    10400';
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, IDARTICULOPROVEEDOR, idunidad) VALUES
    ('   7', 'V', '                    10001', '                     VL.5', '  UN');


COMMIT;

-- Pricing: unit equivalences in both directions. Cables come in rolls of 100 m and are used
-- by the metre; the 4-litre latex paints are bought by the litre and used by the can.
INSERT INTO S_TA_EQUIV (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV, Coeficiente)
SELECT IdArticulo, '  RL', '  MT', 100 FROM V_MA_ARTICULOS WHERE IdFamilia = '30' AND IdUnidad = '  RL'
UNION ALL
SELECT IdArticulo, '  MT', '  RL', 0.01 FROM V_MA_ARTICULOS WHERE IdFamilia = '30' AND IdUnidad = '  RL'
UNION ALL
SELECT IdArticulo, '  LT', '  UN', 0.25 FROM V_MA_ARTICULOS
WHERE IdFamilia = '20' AND IdUnidad = '  LT' AND Descripcion LIKE '% 4 l'
UNION ALL
SELECT IdArticulo, '  UN', '  LT', 4 FROM V_MA_ARTICULOS
WHERE IdFamilia = '20' AND IdUnidad = '  LT' AND Descripcion LIKE '% 4 l';

-- Accounts, banks and cheques.
-- Chart layout 1-1-2-2-3-2 (codes of 1, 2, 4, 6, 9 and 11 characters); bank accounts hang
-- under 110110 and deferred-cheque accounts under 210110, ending in the bank code.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('CONTABLE',  'DIGITOS_CAPITULO',                '1',        NULL, 0),
    ('CONTABLE',  'DIGITOS_SUBCAPITULO',             '1',        NULL, 0),
    ('CONTABLE',  'DIGITOS_RUBRO',                   '2',        NULL, 0),
    ('CONTABLE',  'DIGITOS_SUBRUBRO',                '2',        NULL, 0),
    ('CONTABLE',  'DIGITOS_CUENTA',                  '3',        NULL, 0),
    ('CONTABLE',  'DIGITOS_SUBCUENTA',               '2',        NULL, 0),
    ('CONTABLE',  'TITULOBANCOS',                    '110110',   NULL, 0),
    ('CONTABLE',  'TITULOBANCOSDIFERIDO',            '210110',   NULL, 0),
    ('DATOS',     'MEDIODEPAGOCONTADO',              'EF',       NULL, 0);

-- The most-used payment tiles of the totals dialog: cash in pesos, the card, the third-party
-- cheques and cash in dollars; tiles 4 to 9 are not configured.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('DATOS',     'MPMASUTILIZADOS0',                'EF',       NULL, 0),
    ('DATOS',     'MPMASUTILIZADOS1',                'TJ',       NULL, 0),
    ('DATOS',     'MPMASUTILIZADOS2',                'CH',       NULL, 0),
    ('DATOS',     'MPMASUTILIZADOS3',                'DO',       NULL, 0);

INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial) VALUES
    ('110110',    'BANCOS CUENTA CORRIENTE',         1, 4, '   1', 0),
    ('110110017', 'Banco BBVA cuenta corriente',     0, 5, '   1', 0),
    ('110110285', 'Banco Macro cuenta corriente',    0, 5, '   1', 0),
    ('110303',    'Retenciones de IVA sufridas',     0, 4, '   1', 0),
    ('110304',    'Retenciones de Ganancias sufridas', 0, 4, '   1', 0),
    ('110305',    'Retenciones de Ingresos Brutos sufridas', 0, 4, '   1', 0),
    ('110306',    'Otras retenciones sufridas',      0, 4, '   1', 0),
    ('210110',    'CHEQUES DIFERIDOS A PAGAR',       1, 4, '   1', 0),
    ('210110285', 'Cheques diferidos Banco Macro',   0, 5, '   1', 0);

-- Payment methods: cash in pesos and dollars, a card, four bank accounts, third-party cheques,
-- retentions (one without an optional code) and the confidential petty cash. Two kinds are
-- stored in lower case with blanks, as typed in older data.
UPDATE MA_CUENTAS SET CodigoOpcional = 'EF', MedioDePago = 'ef ', TipoVista = 'CA' WHERE Codigo = '110101';
UPDATE MA_CUENTAS SET CodigoOpcional = 'DO', MedioDePago = 'EF',  TipoVista = 'CA' WHERE Codigo = '110102';
UPDATE MA_CUENTAS SET CodigoOpcional = 'BN', MedioDePago = 'CH',  TipoVista = 'BC' WHERE Codigo = '110103';
UPDATE MA_CUENTAS SET CodigoOpcional = 'BG', MedioDePago = 'CH',  TipoVista = 'BC' WHERE Codigo = '110104';
UPDATE MA_CUENTAS SET CodigoOpcional = 'FF', MedioDePago = 'EF',  TipoVista = 'CA' WHERE Codigo = '110105';
UPDATE MA_CUENTAS SET CodigoOpcional = 'BB', MedioDePago = 'CH',  TipoVista = 'BC' WHERE Codigo = '110110017';
UPDATE MA_CUENTAS SET CodigoOpcional = 'BM', MedioDePago = 'CH',  TipoVista = 'BC' WHERE Codigo = '110110285';
UPDATE MA_CUENTAS SET CodigoOpcional = 'CH', MedioDePago = ' ch', TipoVista = 'VA' WHERE Codigo = '110202';
UPDATE MA_CUENTAS SET CodigoOpcional = 'TJ', MedioDePago = 'TJ',  TipoVista = 'VA' WHERE Codigo = '110203';
UPDATE MA_CUENTAS SET CodigoOpcional = 'RI', MedioDePago = 'RI'                     WHERE Codigo = '110303';
UPDATE MA_CUENTAS SET CodigoOpcional = '',   MedioDePago = 'RG'                     WHERE Codigo = '110304';
UPDATE MA_CUENTAS SET CodigoOpcional = 'RB', MedioDePago = 'RB'                     WHERE Codigo = '110305';
UPDATE MA_CUENTAS SET CodigoOpcional = 'RO', MedioDePago = 'RO'                     WHERE Codigo = '110306';

-- The dollar cash is reserved to the ADMINISTRACION group; the login "cajero" may use only
-- the cash in pesos and the card (its third row is no payment method).
INSERT INTO MA_CUENTAS_USUARIOS (GrupoUser, Cuenta) VALUES
    ('ADMINISTRACION', '110102'),
    ('cajero',         '110101'),
    ('cajero',         '110203'),
    ('cajero',         '110201');

-- Chequebooks of Banco Nación (series A in two books, series B) and Banco Macro.
INSERT INTO V_TA_CTRL_CHEQUERAS (IdBanco, SERIE, Talonario, Numero_Desde, Numero_Hasta,
                                 CuentaBanco, CuentaBancoDiferido) VALUES
    ('  11', 'A', 1,  1001,  1050, '110103',    '210102'),
    ('  11', 'A', 2,  1051,  1100, '110103',    '210102'),
    ('  11', 'B', 1,  5001,  5025, '110103',    '210102'),
    (' 285', 'A', 1, 20001, 20050, '110110285', '210110285');

-- Cheques in portfolio (two of Banco Nación share series and number; the last one has no
-- origin) and one signed cheque. They are held in the third-party cheques account.
INSERT INTO V_ChequesEnCartera (IdBanco, NroComprobanteBancario, Importe, Vencimiento, Clearing, Cuenta,
                                CuentaOrigen, ChPropio) VALUES
    ('  11', 'A-1234',       15000,    '2025-02-10 00:00:00', 24, '110202', '     2', 0),
    ('  11', 'A-1234',       22500.50, '2025-02-20 00:00:00', 24, '110202', '     3', 0),
    ('  20', 'C-0077',        8000,    '2025-04-01 00:00:00', 72, '110202', '     4', 0),
    ('   7', '0012-345678',  15000,    '2025-03-15 00:00:00', 48, '110202', '     1', 0),
    ('  14', 'B-5555',        3200.75, '2025-05-05 00:00:00', 24, '110202', NULL,     0);

INSERT INTO V_ChequesFirmados (CUENTA, NroComprobanteBancario) VALUES
    ('210102', 'A-1010');

-- Voucher numbering: talonarios, and the trips, stock movements, vouchers and control rows
-- recorded so far. Talonario 1 of FC lags behind: invoice A 0001-00000125 is already in the
-- accounting entries. The remittance talonario (PR) is used up; unit 2 has an FC talonario
-- of its own.
INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, Descripcion, Letras, Modificanumeracion,
                       A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, VenceA,
                       B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_HASTA, VenceB,
                       C_SUC_DEFAULT, C_ULTIMO_NRO, C_NRO_HASTA, VenceC,
                       X_SUC_DEFAULT, X_ULTIMO_NRO, X_NRO_HASTA, VenceX) VALUES
    ('  FC', 1, NULL,   'Facturas casa central',    'AB', 0,
     1, 125, 99999999, NULL,  1, 312, 99999999, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL),
    ('  FC', 2, '   2', 'Facturas unidad 2',         'A',  1,
     2, 18, 5000, '31/12/2026',  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL),
    ('  NC', 1, NULL,   'Notas de crédito',          'AB', 1,
     1, 7, 99999999, NULL,  1, 3, 99999999, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL),
    ('  OT', 1, NULL,   'Órdenes de trabajo',        'X',  1,
     NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  1, 58, 99999999, NULL),
    ('  PR', 1, NULL,   'Remitos preimpresos',       'X',  0,
     NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  NULL, NULL, NULL, NULL,  1, 500, 500, '31/12/2025');

INSERT INTO MV_VIAJES (TC, IDCOMPROBANTE, FECHA, DETALLE) VALUES
    ('VJ', '000100000118X', '2025-01-14 00:00:00', 'Entrega FC A 0001-00000125'),
    ('VJ', '000100000119X', '2025-02-05 00:00:00', 'Entrega FC B 0001-00000311');

-- Depot 1 has valid movements of unit 1; depot 3 only a voided one and one without unit.
INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA, IDARTICULO, CANTIDAD, IdDeposito, UNegocio,
                        Anulado) VALUES
    ('FC',  '000100000125A', 0, 1, '                    10401', -10, '   1', '   1', 0),
    ('FC',  '000100000125A', 0, 2, '                    10402', -5,  '   1', '   1', NULL),
    ('FC',  '000100000311B', 0, 1, '                    10404', -4,  '   3', '   1', 1),
    ('AJP', '000100000003X', 0, 1, '                    10403', 12,  '   3', NULL, 0);

INSERT INTO V_MV_CPTE (TC, IDCOMPROBANTE, IDCOMPLEMENTO, CUENTA, FECHA, IMPORTE) VALUES
    ('FC', '000100000125A', 0, '110201', '2025-01-15 00:00:00', 121000),
    ('FC', '000100000311B', 0, '110201', '2025-02-05 00:00:00', 60500),
    ('RC', '000100000042X', 0, '110201', '2025-01-20 00:00:00', 121000);

INSERT INTO C_MV_CPTE (TC, IDCOMPROBANTE, CUENTA, SUCURSAL, NUMERO, LETRA, FECHA, IMPORTE) VALUES
    ('OC', '000100000031X', '210101', '0001', '00000031', 'X', '2025-01-08 00:00:00', 350000);

INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES
    ('FC', '0001', '00000125', 'A'),
    ('FC', '0001', '00000311', 'B'),
    ('RC', '0001', '00000042', 'X'),
    ('RC', '0001', '00000043', 'X'),
    ('RC', '0001', '00000044', 'X');

-- Default sale accounts of the invoicing settings; every kind is in use.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('FACTURACION', 'CUENTAVENTASDEFAULTSERV',  '410102', NULL, 0),
    ('FACTURACION', 'CUENTAVENTASDEFAULTINS',   '410101', NULL, 0),
    ('FACTURACION', 'CUENTAVENTASDEFAULTOTROS', '410103', NULL, 0),
    ('FACTURACION', 'NOUSASERVICIOS',           'NO',     NULL, 0),
    ('FACTURACION', 'NOUSAARTICULOS',           'NO',     NULL, 0),
    ('FACTURACION', 'NOUSAOTROSCONCEPTOS',      'NO',     NULL, 0);

-- Pricing engine settings: prices not final, no offer class, no purchase discount cascade.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('PRECIOS',   'CLASEPRECIOOFERTA',               '0',        NULL, 0),
    ('PRECIOS',   'CLASE2CONIVA',                    'NO',       NULL, 0),
    ('PRECIOS',   'MAESTROARTICULOCONIVA',           'NO',       NULL, 0),
    ('PRECIOS',   'PRECIOSFINALES',                  'NO',       NULL, 0),
    ('PRECIOS',   'PRECIOSFINALESPERC',              'NO',       NULL, 0),
    ('PRECIOS',   'PRECIOSFINALESNETO',              'NO',       NULL, 0),
    ('COMPRAS',   'USAMULTIPLESDESCUENTOSCOMPRAS',   'NO',       NULL, 0),
    ('COMPRAS',   'COMPRASOLOLODELISTA',             'NO',       NULL, 0),
    ('COMPRAS',   'COMPRAIMPORTELISTABRUTO',         'NO',       NULL, 0);

-- Service-task form: exempt tasks in use; no technical-service database in the demo.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('TAREAS',    'USATAREASEXENTAS',                'SI',       NULL, 0),
    ('SAT',       'SAT_SERVIDOR',                    '',         NULL, 0),
    ('SAT',       'SAT_BASEDEDATOS',                 '',         NULL, 0),
    ('SAT',       'SAT_USUARIO',                     '',         NULL, 0),
    ('SAT',       'SAT_PASSWORD',                    '',         NULL, 0);

-- Screen layouts and templates: the service-task template "Instalaciones" (VAT 21 %, sales
-- only). New tasks stay blank until the operator picks it.
INSERT INTO TA_CONFIG_FORM (FORMULARIO, USUARIO, TIPOOBJETO, NOMBRE, PROPIEDAD, DATAFIELD, VALOR) VALUES
    ('frmV_TA_Labores@frmV_TA_Labores@Instalaciones', '', 'TextBox',  'TxtFields',     'Text',  'TasaIVA', '21'),
    ('frmV_TA_Labores@frmV_TA_Labores@Instalaciones', '', 'CheckBox', 'chkHabCompras', 'Value', '',        '0'),
    ('frmV_TA_Labores@frmV_TA_Labores@Instalaciones', '', 'CheckBox', 'chkHabVentas',  'Value', '',        '1'),
    ('frmV_TA_Labores@frmV_TA_Labores@Instalaciones', '', 'CheckBox', 'chkHabTrans',   'Value', '',        '0'),
    ('frmV_TA_Labores@frmV_TA_Labores@Instalaciones', '', 'CheckBox', 'chkHabNov',     'Value', '',        '0');
-- Totals engine: a VAT perception of 3 % above 1000 and a gross-income perception of 3 %;
-- the card-surcharge account and the branch that reports gross income.
INSERT INTO V_Ta_Percepcion (IdPercepcion, Descripcion, Percepcion, MinimoNoImponible) VALUES
    ('   1', 'Percepción de IVA',              3, 1000),
    ('   2', 'Percepción de Ingresos Brutos',  3, 0);

INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('VENTAS',    'CTARECARGO',                      '43101',    NULL, 0),
    ('VENTAS',    'CFGRECARGOTJTSINIVA',             'NO',       NULL, 0),
    ('VENTAS',    'PUNTOVENTARENTAS',                '1',        NULL, 0);

INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial)
SELECT '43101', 'Recargos por pagos con tarjeta', 0, 3, '   1', 0
WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS WHERE Codigo = '43101');

-- Totals engine: invoice A 0003-00004567 of Tornicor in the purchase VAT book, and its
-- purchase condition 1 with cascaded discounts of 10 % and 5 %.
INSERT INTO libroivacompras (cuenta, tc, sucursal, numero, letra, LIVA_TOTAL, liva_impnetograv, LIVA_ImpNetoNGrav,
                             Liva_ImpIva, Liva_ImpIva2, Liva_ImpIva3, Liva_ImpIvaRec, Liva_Exento, Liva_Ret_IBtos,
                             Liva_Ret_Perc, Liva_AlicIva, Liva_AlicIva2, Liva_AlicIva3, Liva_AlicIvaRec) VALUES
    ('     1', 'FC', '0003', '00004567', 'A', 1210, 1000, 0, 210, 0, 0, 0, 0, 0, 0, '21', '', '', '');

INSERT INTO C_PROVEEDORES_CCOMPRA (IDPROVEEDOR, IDCOND_CPRA_VTA, PorDto1, PorDto2, PorDto3, PorDto4, PorDto5) VALUES
    ('     1', '   1', 10, 5, 0, 0, 0);
-- Replication: Rosario and Córdoba are embedded databases beside the demo one (the run
-- command creates them); Mendoza is never created and is inactive (BAJA), so a save
-- reaches every active point of sale without a message; the company group is disabled.
UPDATE V_TA_TPV SET Server = 'sqlite' WHERE CODIGO IN ('   1', '   2');
INSERT INTO V_TA_TPV (CODIGO, Descripcion, Server, Dbname, Usuario, Password, INTERNET, BAJA,
                      CONECTADO, OL_ExceptoArticulos, OL_ExceptoPrecios, OL_ExceptoCuentas,
                      OL_ExceptoTablas) VALUES
    ('   5', 'Local Mendoza', 'sqlite', 'GESTION_MDZ', 'replica', '', 0, 1, 0, 0, 0, 0, 0);
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('GRUPO', 'GRP_DESHABILITADO', '1',       '',                          0),
    ('GRUPO', 'GRP_TABLAS',        '',        'V_TA_LABORES|V_TA_BANCOS|', 0),
    ('GRUPO', 'GRP_TIPOS',         '111',     '',                          0),
    ('GRUPO', 'GRP_SERVER',        'sqlite',  '',                          0),
    ('GRUPO', 'GRP_BASE',          'GRUPO',   '',                          0),
    ('GRUPO', 'GRP_USER',          'replica', '',                          0);
-- Pricing: price lists. Articles are priced in pesos, except three imported tools priced in
-- dollars ("   2").
UPDATE V_MA_ARTICULOS SET Moneda = '   1';
INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, IdTipo, Costo, Precio1, Precio2,
                            Precio3, TasaIVA, Exento, Stock, PuntoPedido, Suspendido, ActualizaCosto,
                            CuentaProveedor, FechaHora_Grabacion, Moneda) VALUES
    ('                    95001', 'Medidor láser importado',       '12', '  UN', '   1',  10,    16.5,  15,  14,
     21, 0, 5, 0, 0, 0, '     3', '2025-01-02 09:00:00', '   2'),
    ('                    95002', 'Soldadora inverter importada',  '12', '  UN', '   1',  85.5, 141,   130, 125,
     21, 0, 3, 0, 0, 0, '     3', '2025-01-02 09:00:00', '   2'),
    ('                    95003', 'Compresor de aire importado',   '12', '  UN', '   1', 120,   198,   180, 172,
     21, 0, 2, 0, 0, 0, '     3', '2025-01-02 09:00:00', '   2');

-- Sale list "   1": the master's prices with VAT included (exempt articles without it), in the
-- article's currency, at the master's cost.
INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, idunidad, COSTO, PRECIO1, PRECIO2, PRECIO3, PRECIO4,
                          PRECIO5, PRECIO6, PRECIO7, PRECIO8, IdMoneda, Exento, ConIva)
SELECT '   1', 'V', IdArticulo, IdUnidad, Costo,
       round(Precio1 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio2 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio3 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio4 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio5 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio6 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio7 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       round(Precio8 * CASE WHEN Exento = 1 THEN 1 ELSE 1.21 END, 2),
       Moneda, Exento, 1
FROM V_MA_ARTICULOS WHERE Suspendido = 0;

-- Paints are in offer during March 2025 (the offer class is the setting ClasePrecioOferta).
UPDATE V_MA_PRECIOS SET fhofertadesde = '2025-03-01 00:00:00', fhofertahasta = '2025-03-31 23:59:59'
WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'
  AND IDARTICULO IN (SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdFamilia = '20');

-- Screws by the box: 50 at class 9, 100 at class 10 (the price of the whole box).
UPDATE V_MA_PRECIOS SET cantidadof2 = 50, cantidadof3 = 100,
                        PRECIO9 = round(PRECIO1 * 50 * 0.9, 2), PRECIO10 = round(PRECIO1 * 100 * 0.85, 2)
WHERE IDLISTA = '   1' AND TIPOLISTA = 'V'
  AND IDARTICULO IN (SELECT IdArticulo FROM V_MA_ARTICULOS WHERE IdFamilia = '101');

-- Purchase list "   7" of Herramientas del Centro: the master's cost, a cascade of 5 % and 2 %
-- in force during 2025, a standing 3 % and a 1.5 % freight surcharge.
UPDATE V_MA_PRECIOS
SET COSTO = (SELECT a.Costo FROM V_MA_ARTICULOS a WHERE a.IdArticulo = V_MA_PRECIOS.IDARTICULO),
    PRECIO1 = (SELECT a.Costo FROM V_MA_ARTICULOS a WHERE a.IdArticulo = V_MA_PRECIOS.IDARTICULO),
    IdMoneda = '   1', ConIva = 0, Dto4 = 5, Dto5 = 2, Dto7 = 3, Rec1 = 1.5,
    FhDtoDesde = '2025-01-01 00:00:00', FhDtoHasta = '2025-12-31 23:59:59'
WHERE IDLISTA = '   7' AND TIPOLISTA = 'C';

-- Article cost recalculation: recipe articles marked for cost updating. The switchboard takes
-- general labour and 12 m of cable (kept in rolls of 100 m) plus two breakers; the painted room
-- takes four hours, three 4-litre cans of latex (kept by the litre) and 2 litres of thinner. The
-- kit is not updated.
INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, IdTipo, Costo, Precio1, TasaIVA, Exento,
                            Stock, PuntoPedido, Suspendido, ActualizaCosto, CuentaProveedor, FechaHora_Grabacion,
                            Moneda) VALUES
    ('                    96001', 'Tablero eléctrico armado',  '3',  '  UN', '   1', 0, 0, 21, 0, 0, 0, 0, 1, NULL,
     '2025-01-02 09:00:00', '   1'),
    ('                    96002', 'Ambiente pintado 12 m2',    '20', '  UN', '   1', 0, 0, 21, 0, 0, 0, 0, 1, NULL,
     '2025-01-02 09:00:00', '   1'),
    ('                    96003', 'Kit de instalación',        '3',  '  UN', '   1', 5000, 8000, 21, 0, 0, 0, 0, 0, NULL,
     '2025-01-02 09:00:00', '   1');

INSERT INTO V_MA_INSUMOSTAREAS (IdArticulo, IdTarea, Minutos, Segundos) VALUES
    ('                    96001', '   1', 90, 30),
    ('                    96002', '   1', 240, 0),
    ('                    96003', '   1', 30, 0);

INSERT INTO V_MA_INSUMOS (IdArticulo, IdArticuloInsumo, IdUnidadInsumo, Cantidad)
SELECT '                    96001', MIN(IdArticulo), '  MT', 12 FROM V_MA_ARTICULOS
WHERE IdFamilia = '30' AND IdUnidad = '  RL'
UNION ALL
SELECT '                    96001', MIN(IdArticulo), '  UN', 2 FROM V_MA_ARTICULOS
WHERE IdFamilia = '3' AND Descripcion LIKE 'Interruptor%'
UNION ALL
SELECT '                    96002', MIN(IdArticulo), '  UN', 3 FROM V_MA_ARTICULOS
WHERE IdFamilia = '20' AND IdUnidad = '  LT' AND Descripcion LIKE '% 4 l'
UNION ALL
SELECT '                    96002', MIN(IdArticulo), '  LT', 2 FROM V_MA_ARTICULOS
WHERE IdFamilia = '2' AND Descripcion LIKE 'Thinner%';

-- Plastic-bag quotations. The printing price and the prices of others 3 and 4 are per 100 m;
-- the second printed face adds 10 %. Printing, extrusion and other components hold a task's
-- code and are priced by the service article of the same number; the material is film.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('COTIZAR',   'COTIZARCOSTOIMPRESIONMTS',        '100',      NULL, 0),
    ('COTIZAR',   'COTIZARPORCENTAJEIMPRESION',      '10',       NULL, 0);

INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, IdTipo, Costo, Precio1, TasaIVA, Exento,
                            Stock, PuntoPedido, Suspendido, ActualizaCosto, CuentaProveedor, FechaHora_Grabacion,
                            Moneda) VALUES
    ('                        1', 'Servicio de impresión flexográfica', '9', '  UN', '   1', 300,  450, 21, 0, 0, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1'),
    ('                        2', 'Servicio de extrusión',              '9', '  KG', '   1', 0.8125, 1.2, 21, 0, 0, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1'),
    ('                        5', 'Servicio de troquelado',             '9', '  UN', '   1', 1.2,  1.8, 21, 0, 0, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1'),
    ('                    97001', 'Polietileno baja densidad',          '9', '  KG', '   1', 2.5,  3.5, 21, 0, 500, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1'),
    ('                    98001', 'Bolsa 30 x 40 impresa dos caras',    '9', '  UN', '   1', 0, 0, 21, 0, 0, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1'),
    ('                    98002', 'Bolsa 40 x 60 lisa',                 '9', '  UN', '   1', 0, 0, 21, 0, 0, 0, 0,
     0, NULL, '2025-01-02 09:00:00', '   1');

INSERT INTO V_MV_COTIZAR (IdArticulo, Descripcion, Cot_fecha, cot_lista, Cot_Ancho, Cot_Largo, Cot_micrones,
                          Cot_Pesoesp, Cot_Bolsas, Cot_Material, cot_colorpor, Cot_ColorValorKg, Cot_CodImpresion,
                          cot_caras, Cot_Extrusion, Cot_Otros1, Cot_Otros2, Cot_Otros3, Cot_Otros4, Cot_Otros5,
                          Cot_Otros6, Cot_Otros7, Cot_Cant5, Cot_Cant6, Cot_Cant7, Cot_PorRecargo, Cot_porutilidad) VALUES
    ('                    98001', 'Bolsa 30 x 40 impresa dos caras', '2025-01-02', NULL, 30, 40, 50, 0.92, 1000,
     '                    97001', 10, 4, '   1', 2, '   2', NULL, NULL,
     NULL, NULL, '   5', NULL, NULL, 2, 0, 0, 5, 30),
    ('                    98002', 'Bolsa 40 x 60 lisa',              '2025-01-03', NULL, 40, 60, 60, 0.92, 500,
     '                    97001', 0, 0, NULL, 1, '   2', NULL, NULL,
     NULL, NULL, NULL, NULL, NULL, 0, 0, 0, 0, 25);

-- Master tables. The item groups' caption comes from NOMBRERUBRO (blank: "Rubros"); the business
-- units' stock groups name three of four; no picture folder is configured yet. Oil types are
-- empty; units keep their letter codes.
INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('DATOS',     'NOMBRERUBRO',                     '',         NULL, 0),
    ('STOCK',     'STOCK_GRUPO1_NOMBRE',             'CENTRO',   NULL, 0),
    ('STOCK',     'STOCK_GRUPO2_NOMBRE',             'LITORAL',  NULL, 0),
    ('STOCK',     'STOCK_GRUPO3_NOMBRE',             'CUYO',     NULL, 0);

INSERT INTO V_TA_CATEGORIA (IdCategoria, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Consumidor final',        '2024-02-01 09:00:00'),
    ('   2', 'Gremio',                  '2024-02-01 09:00:00'),
    ('   3', 'Empresa constructora',    '2024-02-01 09:00:00'),
    ('   4', 'Mayorista',               '2024-06-10 11:20:00');

INSERT INTO V_TA_CATEGORIAARTICULO (IdCategoria, Descripcion) VALUES
    ('   1', 'Línea económica'),
    ('   2', 'Línea estándar'),
    ('   3', 'Línea profesional');

INSERT INTO V_TA_CPRA_VTA (IdCond_Cpra_Vta, Descripcion, CantidadDias, PorcRecargo, DtoMaximo, HabilitadoPara,
                           FechaHora_Grabacion) VALUES
    ('   1', 'Contado',                    0,  0,   10, 'VC', '2024-02-01 09:00:00'),
    ('   2', 'Cuenta corriente 30 días',   30, 0,    5, 'VC', '2024-02-01 09:00:00'),
    ('   3', 'Cuenta corriente 60 días',   60, 3.5,  0, 'C',  '2024-02-01 09:00:00'),
    ('   4', 'Tarjeta en cuotas',          0, 12,    0, 'V',  '2024-03-15 16:45:00');

-- Condition 2 uses two ranges (its other two stored empty); condition 3 carries five rows.
INSERT INTO V_TA_CPRA_VTADIAS (IdCond_Cpra_Vta, Hasta, Vence) VALUES
    ('   2', 0,  0),
    ('   2', 15, 10),
    ('   2', 0,  0),
    ('   2', 31, 20),
    ('   3', 25, 28),
    ('   3', 5,  10),
    ('   3', 31, 30),
    ('   3', 10, 15),
    ('   3', 20, 25);

INSERT INTO TA_CLASIFICACIONES (Codigo, Descripcion, Color, FechaHora_Grabacion) VALUES
    ('   1', 'Cliente preferencial',  65280,    '2024-02-01 09:00:00'),
    ('   2', 'Cliente habitual',      16776960, '2024-02-01 09:00:00'),
    ('   3', 'Cliente moroso',        255,      '2024-02-01 09:00:00');

INSERT INTO V_TA_RUBROS (IdRubro, Descripcion, Color, Pesable, FechaHora_Grabacion) VALUES
    ('   1', 'Ferretería',            12632256, 0, '2024-02-01 09:00:00'),
    ('   2', 'Pinturería',            33023,    0, '2024-02-01 09:00:00'),
    ('   3', 'Electricidad',          65535,    0, '2024-02-01 09:00:00'),
    ('  10', 'Sanitarios',            16744448, 0, '2024-02-01 09:00:00'),
    ('  15', 'Clavos y tornillos a granel', 8421504, 1, '2024-07-01 08:30:00');

INSERT INTO V_TA_DESTINO (IdDestino, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Consumo interno',       '2024-02-01 09:00:00'),
    ('   2', 'Reventa',               '2024-02-01 09:00:00'),
    ('   3', 'Obra en curso',         '2024-02-01 09:00:00');

INSERT INTO V_TA_MOTIVOSFALLA (Codigo, Descripcion) VALUES
    ('   1', 'Defecto de fabricación'),
    ('   2', 'Daño en el transporte'),
    ('   3', 'Mal uso del cliente'),
    ('   4', 'Falta de piezas');

INSERT INTO V_TA_MOTIVOSTOCK (IdMotivoStock, Descripcion, CuentaContable, FechaHora_Grabacion) VALUES
    ('   1', 'Ajuste de inventario',  '5101',   '2024-02-01 09:00:00'),
    ('   2', 'Rotura',                '5101',   '2024-02-01 09:00:00'),
    ('   3', 'Consumo interno',       '5205',   '2024-02-01 09:00:00'),
    ('   4', 'Muestras de publicidad', '5302',  '2024-02-01 09:00:00');

INSERT INTO V_TA_MOTIVOCPRA (IdMotivoCpra, Descripcion, HabilitadoPara, FechaHora_Grabacion) VALUES
    ('   1', 'Compra de mercadería',  '',       '2024-02-01 09:00:00'),
    ('   2', 'Devolución a proveedor', 'NCPE',  '2024-02-01 09:00:00'),
    ('   3', 'Bonificación comercial', 'NCPE',  '2024-02-01 09:00:00');

INSERT INTO V_TA_MOTIVOVTA (IdMotivoVta, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Venta de mostrador',    '2024-02-01 09:00:00'),
    ('   2', 'Venta a obra',          '2024-02-01 09:00:00'),
    ('   3', 'Devolución de cliente', '2024-02-01 09:00:00');

INSERT INTO V_TA_ORIGEN (IdOrigen, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Nacional',              '2024-02-01 09:00:00'),
    ('   2', 'Importado',             '2024-02-01 09:00:00'),
    ('   3', 'Mercosur',              '2024-02-01 09:00:00');

INSERT INTO TA_PAISES (Codigo, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Argentina',             '2024-02-01 09:00:00'),
    ('   2', 'Brasil',                '2024-02-01 09:00:00'),
    ('   3', 'Chile',                 '2024-02-01 09:00:00'),
    ('   4', 'Uruguay',               '2024-02-01 09:00:00'),
    ('   5', 'Paraguay',              '2024-02-01 09:00:00');

INSERT INTO TA_ESTADOS (Codigo, Descripcion, FechaHora_Grabacion) VALUES
    ('   0', 'Ciudad Autónoma de Buenos Aires', '2024-02-01 09:00:00'),
    ('   1', 'Buenos Aires',          '2024-02-01 09:00:00'),
    ('   3', 'Córdoba',               '2024-02-01 09:00:00'),
    ('   7', 'Mendoza',               '2024-02-01 09:00:00'),
    ('  12', 'Santa Fe',              '2024-02-01 09:00:00');

INSERT INTO TA_TIPODOCUMENTO (Codigo, Descripcion, FechaHora_Grabacion) VALUES
    ('  80', 'CUIT',                  '2024-02-01 09:00:00'),
    ('  86', 'CUIL',                  '2024-02-01 09:00:00'),
    ('  94', 'Pasaporte',             '2024-02-01 09:00:00'),
    ('  96', 'DNI',                   '2024-02-01 09:00:00');

INSERT INTO V_TA_TIPOARTICULO (IdTipo, Descripcion, FechaHora_Grabacion) VALUES
    ('   1', 'Mercadería de reventa', '2024-02-01 09:00:00'),
    ('   2', 'Insumo',                '2024-02-01 09:00:00'),
    ('   3', 'Servicio',              '2024-02-01 09:00:00');

INSERT INTO V_TA_RETENCIONES (IdRetencion, Descripcion) VALUES
    ('   1', 'Retención de IVA'),
    ('   2', 'Retención de Ganancias'),
    ('   3', 'Retención de Ingresos Brutos');

INSERT INTO V_TA_POLITICAPRECIOS (Codigo, Descripcion, Clase1, Clase2, Clase3, Clase4, Clase5, Clase6, Clase7,
                                  Clase8) VALUES
    ('   1', 'Ferretería general',    45, 30, 50, 25, 35, 40, 55, 20),
    ('   2', 'Materiales pesados',    25, 15, 30, 12, 18, 22, 30, 10),
    ('   3', 'Sin recargo',            0,  0,  0,  0,  0,  0,  0,  0);

INSERT INTO TA_TIPICOS (Codigo, Descripcion, Campo, FechaHora_Grabacion) VALUES
    ('   1', 'Garantía de herramientas',
     '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Garant\''eda de 6 meses por defectos de fabricaci\''f3n.\par {\b No cubre} golpes ni mal uso.\par}',
     '2024-02-01 09:00:00'),
    ('   2', 'Validez del presupuesto',
     '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Precios v\''e1lidos por 7 d\''edas.\par}',
     '2024-02-01 09:00:00'),
    ('   3', 'Condiciones de entrega',
     '{\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}\f0\fs20 Entrega en obra dentro de las 48 horas.\par}',
     '2024-02-01 09:00:00');

INSERT INTO V_TA_TARIFAFLETE (IdTarifaFlete, Descripcion, Importe, Tipo) VALUES
    ('   1', 'Flete urbano por kilo',      35,    'K'),
    ('   2', 'Flete interior por kilo',    62.5,  'K'),
    ('   3', 'Flete a granel por m3',      18500, 'M');

UPDATE V_TA_DEPOSITO SET Unidad = '  M3', Empresa = NULL;
UPDATE V_TA_UnidadNegocio SET IdDepositoDif = '   3', MotivoParaDiferencias = '   1', PDV = '0001',
    CUIT = '30712345678', Razon_Social = 'Ferretera del Centro S.A.' WHERE Codigo = '   1';
UPDATE V_TA_UnidadNegocio SET PDV = '0002', CUIT = '30712345678', Razon_Social = 'Ferretera del Centro S.A.'
    WHERE Codigo = '   2';
UPDATE V_Ta_Percepcion SET CIVA_Excluir1 = '   4', CIVA_Excluir2 = '   5' WHERE IdPercepcion = '   1';

-- Card payments: the credit card's plan (1 instalment without surcharge, 3 at 5 %, 6 at 10 %
-- and 12 at 20 %) and a debit card without a plan.
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial, CodigoOpcional, MedioDePago,
                        TipoVista) VALUES
    ('110204', 'Tarjetas de débito a cobrar', 0, 4, '   1', 0, 'TD', 'TJ', 'VA');

INSERT INTO TA_MONEDAS_BILLETE (CUENTA, Denominacion, Recargo) VALUES
    ('110203',  1,  0),
    ('110203',  3,  5),
    ('110203',  6, 10),
    ('110203', 12, 20);

-- Freight tariffs: a dozen articles carried on the urban tariff per kilo ("   1") or the bulk
-- tariff per cubic metre ("   3"), from suppliers with and without additional data ("     3"
-- has none), each with its row in the sale list "   1".
INSERT INTO MA_CUENTASADIC (Codigo, Dto1, Dto2, Dto3) VALUES
    ('     1', 10, 5, 0),
    ('     2', 8,  0, 0);

INSERT INTO V_MA_ARTICULOS (IdArticulo, Descripcion, IdFamilia, IdUnidad, IdTipo, Costo, Precio1, Precio2,
                            Precio3, TasaIVA, Exento, Stock, PuntoPedido, Suspendido, ActualizaCosto,
                            CuentaProveedor, FechaHora_Grabacion, Moneda, IdTarifaFlete, PorcSeguro, Kilos, M3,
                            Impuestos, Dto1, Dto2, Dto3, Dto4, Dto5, Dto6, Dto7, Dto8, Dto9, Rec1, Rec2, Rec3,
                            DesdeTrigger)
WITH f(n, descripcion, proveedor, tarifa, precio, seguro, kilos, m3) AS (VALUES
    ( 1, 'Bolsa de cemento 50 kg',        '     1', '   1',  9800, 1,   50,   0.04),
    ( 2, 'Bolsa de cal hidratada 25 kg',  '     1', '   1',  4200, 1,   25,   0.02),
    ( 3, 'Ladrillo hueco 12x18x33',       '     1', '   1',   650, 0,    6,   0.007),
    ( 4, 'Hierro del 8 por 12 m',         '     2', '   1',  7400, 2,  4.7,   0.001),
    ( 5, 'Malla sima 15x15 2x3 m',        '     2', '   1', 21500, 2,   17,   0.01),
    ( 6, 'Chapa sinusoidal 3 m',          '     3', '   1', 18900, 0,   14,   0.02),
    ( 7, 'Arena gruesa a granel m3',      '     1', '   3', 32000, 0, 1500,   1),
    ( 8, 'Piedra partida a granel m3',    '     1', '   3', 41000, 0, 1600,   1),
    ( 9, 'Tierra negra a granel m3',      '     3', '   3', 18000, 0, 1200,   1),
    (10, 'Membrana asfáltica rollo',      '     2', '   3', 36500, 1.5,  40,   0.12),
    (11, 'Placa de yeso 9,5 mm',          '     3', '   3', 11200, 0,   20,   0.03),
    (12, 'Tirante de pino 3x6 por 4 m',   NULL,     '   3',  8900, 0,   12,   0.02))
SELECT printf('%25d', 99000 + n), descripcion, '30', '  UN', '   1', 0, precio, 0, 0, 21, 0, 10, 0, 0, 0,
       proveedor, '2025-01-02 09:00:00', '   1', tarifa, seguro, kilos, m3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
FROM f;

INSERT INTO V_MA_PRECIOS (IDLISTA, TIPOLISTA, IDARTICULO, idunidad, COSTO, PRECIO1, IdMoneda, Exento, ConIva,
                          Dto1, Dto2, Dto3, DesdeTrigger)
SELECT '   1', 'V', IdArticulo, IdUnidad, Costo, round(Precio1 * 1.21, 2), '   1', 0, 1, 0, 0, 0, 0
FROM V_MA_ARTICULOS WHERE IdTarifaFlete IS NOT NULL;

-- Branches of the distribution-centre account.
INSERT INTO MA_CUENTASSUC (Codigo, Sucursal, Razon_Social) VALUES
    ('5204', 1, 'Ferretera del Centro S.A.'),
    ('5204', 2, 'Ferretera del Litoral S.R.L.');

-- Receipts and accounting: the VAT condition of some accounts' holders (registered, exempt,
-- final consumer, monotributo), the voucher-type equivalences and registration type of
-- accounting (no EQU_CB), a receipt talonario proposing 0003-00000125, and the fixed assets:
-- vehicles depreciate into two accounts of their own, tools have none set.
UPDATE MA_CUENTASADIC SET IVA = '   1' WHERE Codigo = '     1';
UPDATE MA_CUENTASADIC SET IVA = '   6' WHERE Codigo = '     2';
INSERT INTO MA_CUENTASADIC (Codigo, IVA) VALUES
    ('    73', '   1'),
    ('    74', '   4'),
    ('    75', '   5');

INSERT INTO TA_CONFIGURACION (Grupo, Clave, Valor, ValorAux, PoliticaNegocio) VALUES
    ('CONTABILIDAD', 'EQU_FC',             ' FCV ',    NULL, 0),
    ('CONTABILIDAD', 'EQU_NC',             ' NCV ',    NULL, 0),
    ('CONTABILIDAD', 'EQU_ND',             ' NDV ',    NULL, 0),
    ('CONTABILIDAD', 'TIPOREGFACTURACION', 'V',        NULL, 0);

INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, UNEGOCIO, Descripcion, Letras, Modificanumeracion,
                       A_SUC_DEFAULT, A_ULTIMO_NRO, A_NRO_HASTA, VenceA,
                       B_SUC_DEFAULT, B_ULTIMO_NRO, B_NRO_HASTA, VenceB) VALUES
    ('  CB', 1, NULL, 'Recibos', 'AB', 1,  3, 125, 99999999, NULL,  3, 125, 99999999, NULL);

INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial) VALUES
    ('120191', 'Amortización acumulada rodados',  0, 4, '   1', 0),
    ('5209',   'Amortización de rodados',         0, 3, '   1', 0);
UPDATE MA_CUENTAS SET BIENES = 1, Codigo_Deprec_Acumulada = '120191', Codigo_Deprec_Ejercicio = '5209'
    WHERE Codigo = '120101';
UPDATE MA_CUENTAS SET BIENES = 1 WHERE Codigo = '120102';

-- Payment lines completed from their account: the credit card asks for its voucher data, the
-- debit card does not, the corporate card leaves it unset; the cash in pesos and in dollars
-- carry their currency; bank transfers are paid by number ("DB").
INSERT INTO MA_CUENTAS (Codigo, Descripcion, Titulo, Nivel, IdMoneda, Confidencial, CodigoOpcional, MedioDePago) VALUES
    ('110106', 'Transferencias bancarias',        0, 4, '   1', 0, 'TR', 'DB'),
    ('110206', 'Tarjetas corporativas a cobrar',  0, 4, '   1', 0, 'TC', 'TJ');
UPDATE MA_CUENTAS SET NoPideDatosTarjeta = 0, TipoVista = NULL WHERE Codigo = '110203';
UPDATE MA_CUENTAS SET NoPideDatosTarjeta = 1, TipoVista = NULL WHERE Codigo = '110204';
UPDATE MA_CUENTAS SET Moneda = '1' WHERE Codigo = '110101';
UPDATE MA_CUENTAS SET Moneda = '2' WHERE Codigo = '110102';
