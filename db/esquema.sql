-- Schema of the suite's database (main, statistics, point-of-sale and technical-service files).
-- Declared types follow SQL Server; every text column is COLLATE NOCASE, which the data layer
-- maps to its case-insensitive, trailing-blank-insensitive collation.
-- Codes of auxiliary tables are right-aligned text filled with blanks on the left ("   1");
-- hierarchical codes (families, accounts, cost centres, positions) are left-aligned.
-- Dates are stored as ISO text 'yyyy-mm-dd hh:mm:ss'; BIT holds 0 or 1.

-- Configuration: one row per key, keys stored trimmed and in capitals.
CREATE TABLE TA_CONFIGURACION (
    Grupo            VARCHAR(50)   COLLATE NOCASE NULL,
    Clave            VARCHAR(50)   COLLATE NOCASE NOT NULL,
    Valor            VARCHAR(255)  COLLATE NOCASE NULL,
    ValorAux         VARCHAR(2000) COLLATE NOCASE NULL,
    PoliticaNegocio  BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (Clave)
);

-- Users. Administrador is numeric: 1 marks an administrator, any other value does not.
CREATE TABLE TA_USUARIOS (
    Nombre           VARCHAR(50)   COLLATE NOCASE NOT NULL,
    NombreCompleto   VARCHAR(60)   COLLATE NOCASE NULL,
    Grupo            VARCHAR(25)   COLLATE NOCASE NULL,
    Administrador    SMALLINT      NOT NULL DEFAULT 0,
    UNegocio         VARCHAR(4)    COLLATE NOCASE NULL,
    IdCaja           VARCHAR(4)    COLLATE NOCASE NULL,
    verproforma      BIT           NOT NULL DEFAULT 0,
    sucot            VARCHAR(4)    COLLATE NOCASE NULL,
    letot            VARCHAR(1)    COLLATE NOCASE NULL,
    V_Descuentos     BIT           NULL,
    PRIMARY KEY (Nombre)
);

-- Access log (one row per run) and failed scripts. Their time columns hold the text
-- 'dd/mm/yy hh:mm' exactly as the program writes it.
CREATE TABLE Control_Acceso (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    Maquina          VARCHAR(50)   COLLATE NOCASE NULL,
    Usuario          VARCHAR(50)   COLLATE NOCASE NULL,
    Formulario       VARCHAR(50)   COLLATE NOCASE NULL,
    Tarea            VARCHAR(60)   COLLATE NOCASE NULL,
    Ingreso          VARCHAR(20)   COLLATE NOCASE NULL,
    NombreUsuario    VARCHAR(50)   COLLATE NOCASE NULL,
    EGRESO           VARCHAR(20)   COLLATE NOCASE NULL
);

CREATE TABLE AUX_ERR (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    Proceso          VARCHAR(50)   COLLATE NOCASE NULL,
    fecha            VARCHAR(20)   COLLATE NOCASE NULL,
    Error            INT           NULL,
    Descripcion      VARCHAR(250)  COLLATE NOCASE NULL,
    SQL              TEXT          COLLATE NOCASE NULL,
    PC               VARCHAR(50)   COLLATE NOCASE NULL,
    Usuario          VARCHAR(50)   COLLATE NOCASE NULL
);

-- Menu entries and the menu tasks granted to each user.
CREATE TABLE TA_MENU (
    Menu             VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Clave            VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Nombre           VARCHAR(60)   COLLATE NOCASE NULL,
    Proceso          VARCHAR(100)  COLLATE NOCASE NULL,
    PRIMARY KEY (Menu, Clave)
);

CREATE TABLE TA_LABORES (
    USUARIO          VARCHAR(50)   COLLATE NOCASE NOT NULL,
    SISTEMA          VARCHAR(25)   COLLATE NOCASE NOT NULL,
    TAREA            VARCHAR(25)   COLLATE NOCASE NOT NULL,
    PRIMARY KEY (USUARIO, SISTEMA, TAREA)
);

-- Currencies (codes 1 to 5, 1 the local currency) and their quotes by date and time.
CREATE TABLE TA_MONEDAS (
    CODIGO           VARCHAR(4)    COLLATE NOCASE NOT NULL,
    DESCRIPCION      VARCHAR(30)   COLLATE NOCASE NULL,
    SIMBOLO          VARCHAR(5)    COLLATE NOCASE NULL,
    PRIMARY KEY (CODIGO)
);

CREATE TABLE TA_COTIZACION (
    id               INTEGER PRIMARY KEY AUTOINCREMENT,
    FECHA_HORA       DATETIME      NOT NULL,
    Moneda1          MONEY         NULL,
    moneda2          MONEY         NULL,
    moneda3          MONEY         NULL,
    moneda4          MONEY         NULL,
    moneda5          MONEY         NULL,
    UNIQUE (FECHA_HORA)
);

-- Business units, cash boxes and depots. Confidencial rows are hidden by the SS_ views.
CREATE TABLE V_TA_UnidadNegocio (
    Codigo              VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion         VARCHAR(50)  COLLATE NOCASE NULL,
    DepositosAsociados  VARCHAR(100) COLLATE NOCASE NULL,
    SucursalCuenta      VARCHAR(4)   COLLATE NOCASE NULL,
    Grupo               VARCHAR(25)  COLLATE NOCASE NULL,
    ModificaDiferencias BIT          NOT NULL DEFAULT 0,
    usaefc              BIT          NOT NULL DEFAULT 0,
    PRIMARY KEY (Codigo)
);

CREATE TABLE V_TA_Cajas (
    IdCajas          VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(50)   COLLATE NOCASE NULL,
    UnidadNegocio    VARCHAR(4)    COLLATE NOCASE NULL,
    Confidencial     BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (IdCajas)
);

CREATE TABLE V_TA_DEPOSITO (
    IdDeposito             VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(50)  COLLATE NOCASE NULL,
    UnidadNegocio          VARCHAR(4)   COLLATE NOCASE NULL,
    Compartido             BIT          NOT NULL DEFAULT 0,
    Capacidad              FLOAT        NULL,
    IdUnidad               VARCHAR(4)   COLLATE NOCASE NULL,
    EmpresaDestino         VARCHAR(50)  COLLATE NOCASE NULL,
    Confidencial           BIT          NOT NULL DEFAULT 0,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdDeposito)
);

-- Points of sale: connection data, replication exclusions and reachability flags.
CREATE TABLE V_TA_TPV (
    CODIGO              VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion         VARCHAR(50)  COLLATE NOCASE NULL,
    Server              VARCHAR(100) COLLATE NOCASE NULL,
    Dbname              VARCHAR(50)  COLLATE NOCASE NULL,
    Usuario             VARCHAR(50)  COLLATE NOCASE NULL,
    Password            VARCHAR(50)  COLLATE NOCASE NULL,
    INTERNET            BIT          NOT NULL DEFAULT 0,
    BAJA                BIT          NOT NULL DEFAULT 0,
    CONECTADO           BIT          NOT NULL DEFAULT 0,
    ULTIMA_DETECCION    DATETIME     NULL,
    PEND_CLIENTES       BIT          NOT NULL DEFAULT 0,
    PEND_PROVEEDORES    BIT          NOT NULL DEFAULT 0,
    PEND_TABLAS         BIT          NOT NULL DEFAULT 0,
    PEND_ARTICULOS      BIT          NOT NULL DEFAULT 0,
    PEND_PRECIOS        BIT          NOT NULL DEFAULT 0,
    OL_ExceptoArticulos BIT          NULL,
    OL_ExceptoPrecios   BIT          NULL,
    OL_ExceptoCuentas   BIT          NULL,
    OL_ExceptoTablas    BIT          NULL,
    PRIMARY KEY (CODIGO)
);

-- Article families (a tree by code prefix), units, articles with stock, missing-stock notices.
CREATE TABLE V_TA_FAMILIAS (
    IdFamilia        VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(50)   COLLATE NOCASE NULL,
    Confidencial     BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (IdFamilia)
);

CREATE TABLE V_TA_UNIDAD (
    IdUnidad         VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(30)   COLLATE NOCASE NULL,
    PRIMARY KEY (IdUnidad)
);

CREATE TABLE V_MA_ARTICULOS (
    IdArticulo             VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(100)  COLLATE NOCASE NULL,
    CodigoBarra            VARCHAR(25)   COLLATE NOCASE NULL,
    IdFamilia              VARCHAR(25)   COLLATE NOCASE NULL,
    IdUnidad               VARCHAR(4)    COLLATE NOCASE NULL,
    IdTipo                 VARCHAR(4)    COLLATE NOCASE NULL,
    Costo                  MONEY         NULL,
    Precio1                MONEY         NULL,
    Precio2                MONEY         NULL,
    Precio3                MONEY         NULL,
    Precio4                MONEY         NULL,
    Precio5                MONEY         NULL,
    Precio6                MONEY         NULL,
    Precio7                MONEY         NULL,
    Precio8                MONEY         NULL,
    TasaIVA                FLOAT         NULL,
    Exento                 BIT           NOT NULL DEFAULT 0,
    Stock                  DECIMAL(18,2) NULL,
    PuntoPedido            DECIMAL(18,2) NULL,
    Suspendido             BIT           NOT NULL DEFAULT 0,
    ActualizaCosto         BIT           NOT NULL DEFAULT 0,
    CodigoArtProveedor     VARCHAR(25)   COLLATE NOCASE NULL,
    CuentaProveedor        VARCHAR(6)    COLLATE NOCASE NULL,
    PoliticaPrecios        VARCHAR(4)    COLLATE NOCASE NULL,
    IdTarifaFlete          VARCHAR(4)    COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME      NULL,
    FechaHora_Modificacion DATETIME      NULL,
    PRIMARY KEY (IdArticulo)
);

CREATE TABLE V_MV_FALTANTES (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora        DATETIME      NULL,
    IdArticulo       VARCHAR(25)   COLLATE NOCASE NULL,
    Descripcion      VARCHAR(100)  COLLATE NOCASE NULL,
    Usuario          VARCHAR(50)   COLLATE NOCASE NULL
);

-- VAT conditions, sellers, customers, suppliers and contacts.
CREATE TABLE TA_CONDIVA (
    CODIGO           VARCHAR(4)    COLLATE NOCASE NOT NULL,
    DESCRIPCION      VARCHAR(50)   COLLATE NOCASE NULL,
    PRIMARY KEY (CODIGO)
);

CREATE TABLE V_TA_VENDEDORES (
    IdVendedor       VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Nombre           VARCHAR(50)   COLLATE NOCASE NULL,
    Comision         FLOAT         NULL,
    Telefono         VARCHAR(30)   COLLATE NOCASE NULL,
    PRIMARY KEY (IdVendedor)
);

CREATE TABLE MA_CLIENTES (
    Codigo           VARCHAR(6)    COLLATE NOCASE NOT NULL,
    Codigo_sucursal  SMALLINT      NOT NULL DEFAULT 0,
    Razon_Social     VARCHAR(60)   COLLATE NOCASE NULL,
    Contacto         VARCHAR(50)   COLLATE NOCASE NULL,
    Domicilio        VARCHAR(60)   COLLATE NOCASE NULL,
    Localidad        VARCHAR(40)   COLLATE NOCASE NULL,
    Provincia        VARCHAR(30)   COLLATE NOCASE NULL,
    Telefono         VARCHAR(30)   COLLATE NOCASE NULL,
    CUIT             VARCHAR(13)   COLLATE NOCASE NULL,
    CondIva          VARCHAR(4)    COLLATE NOCASE NULL,
    IdVendedor       VARCHAR(4)    COLLATE NOCASE NULL,
    Dada_De_Baja     BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (Codigo, Codigo_sucursal)
);

CREATE TABLE MA_PROVEEDORES (
    Codigo           VARCHAR(6)    COLLATE NOCASE NOT NULL,
    Razon_Social     VARCHAR(60)   COLLATE NOCASE NULL,
    Contacto         VARCHAR(50)   COLLATE NOCASE NULL,
    Domicilio        VARCHAR(60)   COLLATE NOCASE NULL,
    Localidad        VARCHAR(40)   COLLATE NOCASE NULL,
    Telefono         VARCHAR(30)   COLLATE NOCASE NULL,
    CUIT             VARCHAR(13)   COLLATE NOCASE NULL,
    Dada_De_Baja     BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (Codigo)
);

CREATE TABLE MA_CONTACTOS (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    Nombre_y_Apellido VARCHAR(60)  COLLATE NOCASE NOT NULL,
    Domicilio         VARCHAR(60)  COLLATE NOCASE NULL,
    Localidad         VARCHAR(40)  COLLATE NOCASE NULL,
    Telefono          VARCHAR(30)  COLLATE NOCASE NULL,
    Email             VARCHAR(60)  COLLATE NOCASE NULL,
    Empresa           VARCHAR(60)  COLLATE NOCASE NULL,
    UNIQUE (Nombre_y_Apellido)
);

-- Technicians, service tasks and maintenance plans.
CREATE TABLE V_TA_TECNICOS (
    IdTecnico              VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Nombre                 VARCHAR(50)  COLLATE NOCASE NULL,
    Especialidad           VARCHAR(50)  COLLATE NOCASE NULL,
    Telefono               VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdTecnico)
);

-- HorasEstimadas is the whole estimated time in minutes; HabilitarPara holds the letters
-- C (purchases), V (sales), T (transport) and N (news and tasks).
CREATE TABLE V_TA_LABORES (
    IdTarea                VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(50)   COLLATE NOCASE NULL,
    adicional              VARCHAR(50)   COLLATE NOCASE NULL,
    DescripcionAdicional   VARCHAR(3000) COLLATE NOCASE NULL,
    HorasEstimadas         INT           NULL,
    Segundos               FLOAT         NULL,
    ValorHora              MONEY         NULL,
    ValorHora2             MONEY         NULL,
    ValorHora3             MONEY         NULL,
    ValorHora4             MONEY         NULL,
    ValorHora5             MONEY         NULL,
    ValorHora6             MONEY         NULL,
    ValorHora7             MONEY         NULL,
    ValorHora8             MONEY         NULL,
    ValorCosto             MONEY         NULL,
    TasaIVA                FLOAT         NULL,
    ModificaValor          BIT           NOT NULL DEFAULT 0,
    Exento                 BIT           NOT NULL DEFAULT 0,
    PideDatosAdic          BIT           NOT NULL DEFAULT 0,
    IdTecnico              VARCHAR(4)    COLLATE NOCASE NULL,
    CuentaContable         VARCHAR(25)   COLLATE NOCASE NULL,
    IdTareaComplementaria  VARCHAR(4)    COLLATE NOCASE NULL,
    HabilitarPara          VARCHAR(10)   COLLATE NOCASE NULL,
    PIDEFHPRESENTACION     SMALLINT      NULL,
    PIDEFHEMISION          SMALLINT      NULL,
    PIDENROEXP             SMALLINT      NULL,
    PIDEFHENTREGA          SMALLINT      NULL,
    PIDEhs                 SMALLINT      NULL,
    PIDEkm                 SMALLINT      NULL,
    PRIMARY KEY (IdTarea)
);

CREATE TABLE V_MA_MANTENIMIENTOS (
    Codigo           VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(50)   COLLATE NOCASE NULL,
    FrecuenciaDias   INT           NULL,
    IdTarea          VARCHAR(4)    COLLATE NOCASE NULL,
    PRIMARY KEY (Codigo)
);

-- Banks.
CREATE TABLE V_TA_BANCOS (
    IdBanco                VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(50)  COLLATE NOCASE NULL,
    CUIT                   VARCHAR(13)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdBanco)
);

-- Chart of accounts (Titulo marks a heading account), cost centres and positions.
CREATE TABLE MA_CUENTAS (
    Codigo           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(60)   COLLATE NOCASE NULL,
    Titulo           BIT           NOT NULL DEFAULT 0,
    Nivel            SMALLINT      NULL,
    IdMoneda         VARCHAR(4)    COLLATE NOCASE NULL,
    Confidencial     BIT           NOT NULL DEFAULT 0,
    PRIMARY KEY (Codigo)
);

CREATE TABLE TA_CCOSTO (
    Codigo           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(50)   COLLATE NOCASE NULL,
    PRIMARY KEY (Codigo)
);

CREATE TABLE MA_POSICIONES (
    IdPosicion       VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Descripcion      VARCHAR(50)   COLLATE NOCASE NULL,
    PRIMARY KEY (IdPosicion)
);

-- Accounting entries and their daily accumulations per account and per cost centre.
CREATE TABLE MV_ASIENTOS (
    CUENTA           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    SECUENCIA        INT           NOT NULL,
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    SUCURSAL         VARCHAR(4)    COLLATE NOCASE NOT NULL,
    NUMERO           VARCHAR(8)    COLLATE NOCASE NOT NULL,
    LETRA            VARCHAR(1)    COLLATE NOCASE NOT NULL,
    [NUMERO ASIENTO] INT           NOT NULL,
    MES_OPERATIVO    SMALLINT      NOT NULL,
    FECHA            DATETIME      NULL,
    DEBE             MONEY         NULL,
    HABER            MONEY         NULL,
    DETALLE          VARCHAR(60)   COLLATE NOCASE NULL,
    CCOSTO           VARCHAR(25)   COLLATE NOCASE NULL,
    PRIMARY KEY (CUENTA, SECUENCIA, TC, SUCURSAL, NUMERO, LETRA, [NUMERO ASIENTO], MES_OPERATIVO)
);

CREATE TABLE AC_CUENTASDIARIO (
    CUENTA           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    FECHA            DATETIME      NOT NULL,
    DEBE             MONEY         NULL,
    HABER            MONEY         NULL,
    PRIMARY KEY (CUENTA, FECHA)
);

CREATE TABLE AC_CUENTASDIARIO_CCOSTO (
    CUENTA           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    CCOSTO           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    FECHA            DATETIME      NOT NULL,
    DEBE             MONEY         NULL,
    HABER            MONEY         NULL,
    PRIMARY KEY (CUENTA, CCOSTO, FECHA)
);

-- Restricted views for users who are not administrators: confidential accounts, depots,
-- families and cash boxes are left out, and so are the entries and accumulations of
-- confidential accounts.
CREATE VIEW SS_MA_CUENTAS AS
    SELECT * FROM MA_CUENTAS WHERE Confidencial = 0;

CREATE VIEW SS_V_TA_DEPOSITO AS
    SELECT * FROM V_TA_DEPOSITO WHERE Confidencial = 0;

CREATE VIEW SS_V_TA_FAMILIAS AS
    SELECT * FROM V_TA_FAMILIAS WHERE Confidencial = 0;

CREATE VIEW SS_V_TA_CAJAS AS
    SELECT * FROM V_TA_Cajas WHERE Confidencial = 0;

CREATE VIEW SS_MV_ASIENTOS AS
    SELECT m.* FROM MV_ASIENTOS m
    WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.Codigo = m.CUENTA AND c.Confidencial = 1);

CREATE VIEW SS_AC_CUENTASDIARIO AS
    SELECT d.* FROM AC_CUENTASDIARIO d
    WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.Codigo = d.CUENTA AND c.Confidencial = 1);

CREATE VIEW SS_AC_CUENTAS_DIARIO_CCOSTO AS
    SELECT d.* FROM AC_CUENTASDIARIO_CCOSTO d
    WHERE NOT EXISTS (SELECT 1 FROM MA_CUENTAS c WHERE c.Codigo = d.CUENTA AND c.Confidencial = 1);

-- Joined lookup views of customers, suppliers and articles.
CREATE VIEW VT_CLIENTES AS
    SELECT c.Codigo AS CODIGO, c.Codigo_sucursal, c.Razon_Social AS RAZON_SOCIAL,
           c.Contacto AS CONTACTO, c.Domicilio, c.Localidad, c.Provincia, c.Telefono, c.CUIT,
           c.CondIva, c.IdVendedor, v.Nombre AS Vendedor, c.Dada_De_Baja
    FROM MA_CLIENTES c
    LEFT JOIN V_TA_VENDEDORES v ON v.IdVendedor = c.IdVendedor;

CREATE VIEW VT_PROVEEDORES AS
    SELECT p.Codigo AS CODIGO, p.Razon_Social AS RAZON_SOCIAL, p.Contacto AS CONTACTO,
           p.Domicilio, p.Localidad, p.Telefono, p.CUIT, p.Dada_De_Baja
    FROM MA_PROVEEDORES p;

CREATE VIEW VT_MA_ARTICULOS AS
    SELECT a.IdArticulo AS IDARTICULO, a.Descripcion AS DESCRIPCION, a.CodigoBarra,
           a.IdFamilia, f.Descripcion AS Familia, a.IdUnidad, u.Descripcion AS Unidad,
           a.Precio1 AS PRECIO1, a.Precio2 AS PRECIO2, a.Precio3 AS PRECIO3, a.Precio4 AS PRECIO4,
           a.Precio5 AS PRECIO5, a.Precio6 AS PRECIO6, a.Precio7 AS PRECIO7, a.Precio8 AS PRECIO8,
           a.Costo, a.TasaIVA, a.Stock, a.PuntoPedido AS PUNTOPEDIDO, a.Suspendido AS SUSPENDIDO
    FROM V_MA_ARTICULOS a
    LEFT JOIN V_TA_FAMILIAS f ON f.IdFamilia = a.IdFamilia
    LEFT JOIN V_TA_UNIDAD u ON u.IdUnidad = a.IdUnidad;

-- Pricing: unit equivalences of articles. An amount per IDUNIDAD divided by Coeficiente is
-- the amount per IDUNIDAD_EQUIV.
CREATE TABLE S_TA_EQUIV (
    IdArticulo       VARCHAR(25)   COLLATE NOCASE NOT NULL,
    IDUNIDAD         VARCHAR(4)    COLLATE NOCASE NOT NULL,
    IDUNIDAD_EQUIV   VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Coeficiente      FLOAT         NULL,
    PRIMARY KEY (IdArticulo, IDUNIDAD, IDUNIDAD_EQUIV)
);

-- Accounts, banks and cheques: the payment-method marks of the chart of accounts, the accounts
-- reserved to groups or logins, the chequebook control, and the cheques held in portfolio and
-- already signed (views of the suite, kept here as tables).
ALTER TABLE MA_CUENTAS ADD CodigoOpcional VARCHAR(10)  COLLATE NOCASE NULL;
ALTER TABLE MA_CUENTAS ADD MedioDePago    VARCHAR(4)   COLLATE NOCASE NULL;
ALTER TABLE MA_CUENTAS ADD TipoVista      VARCHAR(2)   COLLATE NOCASE NULL;
-- Fixed assets: the mark and the accounts of the accumulated and the period's depreciation.
ALTER TABLE MA_CUENTAS ADD BIENES                  BIT          NOT NULL DEFAULT 0;
ALTER TABLE MA_CUENTAS ADD Codigo_Deprec_Acumulada VARCHAR(25)  COLLATE NOCASE NULL;
ALTER TABLE MA_CUENTAS ADD Codigo_Deprec_Ejercicio VARCHAR(25)  COLLATE NOCASE NULL;
-- Payment lines: whether a card account skips its voucher data (Null: no instalments are
-- offered either), and the account's currency as TA_MONEDAS numbers it (Null: local).
ALTER TABLE MA_CUENTAS ADD NoPideDatosTarjeta      BIT          NULL;
ALTER TABLE MA_CUENTAS ADD Moneda                  VARCHAR(4)   COLLATE NOCASE NULL;

DROP VIEW SS_MA_CUENTAS;
CREATE VIEW SS_MA_CUENTAS AS
    SELECT * FROM MA_CUENTAS WHERE Confidencial = 0;

CREATE TABLE MA_CUENTAS_USUARIOS (
    GrupoUser        VARCHAR(50)   COLLATE NOCASE NOT NULL,
    Cuenta           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    PRIMARY KEY (GrupoUser, Cuenta)
);

CREATE TABLE V_TA_CTRL_CHEQUERAS (
    IdBanco             VARCHAR(4)    COLLATE NOCASE NOT NULL,
    SERIE               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Talonario           INT           NOT NULL,
    Numero_Desde        NUMERIC(12,0) NOT NULL,
    Numero_Hasta        NUMERIC(12,0) NOT NULL,
    CuentaBanco         VARCHAR(25)   COLLATE NOCASE NULL,
    CuentaBancoDiferido VARCHAR(25)   COLLATE NOCASE NULL,
    PRIMARY KEY (IdBanco, SERIE, Talonario)
);

CREATE TABLE V_ChequesEnCartera (
    IdBanco                VARCHAR(4)    COLLATE NOCASE NOT NULL,
    NroComprobanteBancario VARCHAR(20)   COLLATE NOCASE NOT NULL,
    Importe                MONEY         NOT NULL DEFAULT 0
);

-- The due date, clearing term, holding account, the account it came from and whether it is
-- one of the company's own cheques.
ALTER TABLE V_ChequesEnCartera ADD Vencimiento  DATETIME    NULL;
ALTER TABLE V_ChequesEnCartera ADD Clearing     INT         NULL;
ALTER TABLE V_ChequesEnCartera ADD Cuenta       VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_ChequesEnCartera ADD CuentaOrigen VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_ChequesEnCartera ADD ChPropio     BIT         NOT NULL DEFAULT 0;

CREATE TABLE V_ChequesFirmados (
    CUENTA                 VARCHAR(25)   COLLATE NOCASE NOT NULL,
    NroComprobanteBancario VARCHAR(20)   COLLATE NOCASE NOT NULL
);

-- Voucher numbering: talonarios, trips, stock movements, vouchers and voucher control rows.
-- V_TA_CPTE holds one row per talonario; CODIGO and UNEGOCIO are codes ("  FC", "   2"), a
-- NULL or empty UNEGOCIO serves every business unit. Each letter has its branch, number to
-- propose, last number of the range and expiry ('dd/mm/yyyy').
CREATE TABLE V_TA_CPTE (
    CODIGO             VARCHAR(4)    COLLATE NOCASE NOT NULL,
    TALONARIO          INT           NOT NULL,
    UNEGOCIO           VARCHAR(4)    COLLATE NOCASE NULL,
    Descripcion        VARCHAR(50)   COLLATE NOCASE NULL,
    Letras             VARCHAR(10)   COLLATE NOCASE NULL,
    Modificanumeracion BIT           NOT NULL DEFAULT 1,
    A_SUC_DEFAULT      INT           NULL,
    A_ULTIMO_NRO       INT           NULL,
    A_NRO_HASTA        INT           NULL,
    VenceA             VARCHAR(10)   COLLATE NOCASE NULL,
    B_SUC_DEFAULT      INT           NULL,
    B_ULTIMO_NRO       INT           NULL,
    B_NRO_HASTA        INT           NULL,
    VenceB             VARCHAR(10)   COLLATE NOCASE NULL,
    C_SUC_DEFAULT      INT           NULL,
    C_ULTIMO_NRO       INT           NULL,
    C_NRO_HASTA        INT           NULL,
    VenceC             VARCHAR(10)   COLLATE NOCASE NULL,
    X_SUC_DEFAULT      INT           NULL,
    X_ULTIMO_NRO       INT           NULL,
    X_NRO_HASTA        INT           NULL,
    VenceX             VARCHAR(10)   COLLATE NOCASE NULL,
    PRIMARY KEY (CODIGO, TALONARIO)
);

-- IDCOMPROBANTE: branch (4), number (8) and letter (1) of the voucher. TC as the program
-- writes it ("VJ", "FC"), unlike MV_ASIENTOS, which keeps the four-character code.
CREATE TABLE MV_VIAJES (
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    IDCOMPROBANTE    VARCHAR(13)   COLLATE NOCASE NOT NULL,
    FECHA            DATETIME      NULL,
    DETALLE          VARCHAR(60)   COLLATE NOCASE NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE)
);

CREATE TABLE V_MV_STOCK (
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    IDCOMPROBANTE    VARCHAR(13)   COLLATE NOCASE NOT NULL,
    IDCOMPLEMENTO    INT           NOT NULL DEFAULT 0,
    SECUENCIA        INT           NOT NULL,
    IDARTICULO       VARCHAR(25)   COLLATE NOCASE NOT NULL,
    CANTIDAD         FLOAT         NULL,
    IdDeposito       VARCHAR(4)    COLLATE NOCASE NULL,
    UNegocio         VARCHAR(4)    COLLATE NOCASE NULL,
    Anulado          BIT           NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO, SECUENCIA)
);

CREATE TABLE V_MV_CPTE (
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    IDCOMPROBANTE    VARCHAR(13)   COLLATE NOCASE NOT NULL,
    IDCOMPLEMENTO    INT           NOT NULL DEFAULT 0,
    CUENTA           VARCHAR(25)   COLLATE NOCASE NULL,
    FECHA            DATETIME      NULL,
    IMPORTE          MONEY         NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, IDCOMPLEMENTO)
);

CREATE TABLE C_MV_CPTE (
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    IDCOMPROBANTE    VARCHAR(13)   COLLATE NOCASE NOT NULL,
    CUENTA           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    SUCURSAL         VARCHAR(4)    COLLATE NOCASE NOT NULL,
    NUMERO           VARCHAR(8)    COLLATE NOCASE NOT NULL,
    LETRA            VARCHAR(1)    COLLATE NOCASE NOT NULL,
    FECHA            DATETIME      NULL,
    IMPORTE          MONEY         NULL,
    PRIMARY KEY (TC, IDCOMPROBANTE, CUENTA)
);

CREATE TABLE V_MV_CTROL_CPTE (
    TC               VARCHAR(4)    COLLATE NOCASE NOT NULL,
    SUCURSAL         VARCHAR(4)    COLLATE NOCASE NOT NULL,
    NUMERO           VARCHAR(8)    COLLATE NOCASE NOT NULL,
    LETRA            VARCHAR(1)    COLLATE NOCASE NOT NULL,
    PRIMARY KEY (TC, SUCURSAL, NUMERO, LETRA)
);

-- Article lookup: shipping-unit and further bar codes of the articles with their units, and
-- the price-list rows (a supplier's code of the article in a purchase list "C").
ALTER TABLE V_MA_ARTICULOS ADD CODIGOBARRADUN VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD UD_TTE         VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD CODIGOBARRA1   VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD UMCB1          VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD CODIGOBARRA2   VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD UMCB2          VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD CODIGOBARRA3   VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD UMCB3          VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD CODIGOBARRA4   VARCHAR(25) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD UMCB4          VARCHAR(4)  COLLATE NOCASE NULL;

CREATE TABLE V_MA_PRECIOS (
    IDLISTA              VARCHAR(4)    COLLATE NOCASE NOT NULL,
    TIPOLISTA            VARCHAR(1)    COLLATE NOCASE NOT NULL,
    IDARTICULO           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    IDARTICULOPROVEEDOR  VARCHAR(25)   COLLATE NOCASE NULL,
    idunidad             VARCHAR(4)    COLLATE NOCASE NULL,
    PRIMARY KEY (IDLISTA, TIPOLISTA, IDARTICULO)
);

-- Screen layouts and templates: one row per value of one property of one control (or of the
-- form itself). FORMULARIO is the form's name + suffix; a template is form@suffix@name with
-- an empty USUARIO. VALOR has no length limit.
CREATE TABLE TA_CONFIG_FORM (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    FORMULARIO       VARCHAR(100)  COLLATE NOCASE NULL,
    USUARIO          VARCHAR(50)   COLLATE NOCASE NULL,
    TIPOOBJETO       VARCHAR(50)   COLLATE NOCASE NULL,
    NOMBRE           VARCHAR(50)   COLLATE NOCASE NULL,
    PROPIEDAD        VARCHAR(50)   COLLATE NOCASE NULL,
    DATAFIELD        VARCHAR(50)   COLLATE NOCASE NULL,
    VALOR            TEXT          NULL
);
CREATE INDEX IX_TA_CONFIG_FORM ON TA_CONFIG_FORM (FORMULARIO, USUARIO);

-- Totals engine: the perceptions charged on a sale, by a code right-aligned to 4.
CREATE TABLE V_Ta_Percepcion (
    IdPercepcion      VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Descripcion       VARCHAR(50)   COLLATE NOCASE NULL,
    Percepcion        FLOAT         NULL,
    MinimoNoImponible MONEY         NULL,
    PRIMARY KEY (IdPercepcion)
);

-- Totals engine: the purchase VAT book, keyed by the supplier's voucher (rates as texts),
-- and the cascaded discounts of each supplier's purchase conditions.
CREATE TABLE libroivacompras (
    cuenta            VARCHAR(6)    COLLATE NOCASE NOT NULL,
    tc                VARCHAR(4)    COLLATE NOCASE NOT NULL,
    sucursal          VARCHAR(4)    COLLATE NOCASE NOT NULL,
    numero            VARCHAR(8)    COLLATE NOCASE NOT NULL,
    letra             VARCHAR(1)    COLLATE NOCASE NOT NULL,
    LIVA_TOTAL        MONEY         NULL,
    liva_impnetograv  MONEY         NULL,
    LIVA_ImpNetoNGrav MONEY         NULL,
    Liva_ImpIva       MONEY         NULL,
    Liva_ImpIva2      MONEY         NULL,
    Liva_ImpIva3      MONEY         NULL,
    Liva_ImpIvaRec    MONEY         NULL,
    Liva_Exento       MONEY         NULL,
    Liva_Ret_IBtos    MONEY         NULL,
    Liva_Ret_Perc     MONEY         NULL,
    Liva_AlicIva      VARCHAR(10)   COLLATE NOCASE NULL,
    Liva_AlicIva2     VARCHAR(10)   COLLATE NOCASE NULL,
    Liva_AlicIva3     VARCHAR(10)   COLLATE NOCASE NULL,
    Liva_AlicIvaRec   VARCHAR(10)   COLLATE NOCASE NULL,
    PRIMARY KEY (cuenta, tc, sucursal, numero, letra)
);

CREATE TABLE C_PROVEEDORES_CCOMPRA (
    IDPROVEEDOR       VARCHAR(6)    COLLATE NOCASE NOT NULL,
    IDCOND_CPRA_VTA   VARCHAR(4)    COLLATE NOCASE NOT NULL,
    PorDto1           MONEY         NULL,
    PorDto2           MONEY         NULL,
    PorDto3           MONEY         NULL,
    PorDto4           MONEY         NULL,
    PorDto5           MONEY         NULL,
    PRIMARY KEY (IDPROVEEDOR, IDCOND_CPRA_VTA)
);

-- Pricing: price resolution. The article's currency, internal taxes and purchase discounts;
-- the price lists' prices, offers by date and by quantity, discounts and surcharges; and the
-- view of list rows with their article that prices are read from.
ALTER TABLE V_MA_ARTICULOS ADD Moneda     VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD Impuestos  MONEY       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto4       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto5       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto6       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto7       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto8       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto9       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Rec1       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Rec2       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Rec3       FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD FhDtoDesde DATETIME    NULL;
ALTER TABLE V_MA_ARTICULOS ADD FhDtoHasta DATETIME    NULL;

ALTER TABLE V_MA_PRECIOS ADD COSTO         MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO1       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO2       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO3       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO4       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO5       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO6       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO7       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO8       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO9       MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD PRECIO10      MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD IdMoneda      VARCHAR(4) COLLATE NOCASE NULL;
ALTER TABLE V_MA_PRECIOS ADD Exento        BIT        NOT NULL DEFAULT 0;
ALTER TABLE V_MA_PRECIOS ADD Impuestos     MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD ConIva        BIT        NULL;
ALTER TABLE V_MA_PRECIOS ADD fhofertadesde DATETIME   NULL;
ALTER TABLE V_MA_PRECIOS ADD fhofertahasta DATETIME   NULL;
ALTER TABLE V_MA_PRECIOS ADD cantidadof2   MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD cantidadof3   MONEY      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto4          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto5          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto6          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto7          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto8          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto9          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Rec1          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Rec2          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Rec3          FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD FhDtoDesde    DATETIME   NULL;
ALTER TABLE V_MA_PRECIOS ADD FhDtoHasta    DATETIME   NULL;

CREATE VIEW VT_MA_PRECIOS_ARTICULOS AS
    SELECT p.IDLISTA, p.TIPOLISTA, p.IDARTICULO, p.IDARTICULOPROVEEDOR, a.Descripcion, a.IdUnidad,
           p.COSTO, p.PRECIO1, p.PRECIO2, p.PRECIO3, p.PRECIO4, p.PRECIO5, p.PRECIO6, p.PRECIO7,
           p.PRECIO8, p.PRECIO9, p.PRECIO10, p.IdMoneda, p.Exento, p.Impuestos, p.ConIva,
           p.fhofertadesde, p.fhofertahasta, p.cantidadof2, p.cantidadof3,
           p.Dto4, p.Dto5, p.Dto6, p.Dto7, p.Dto8, p.Dto9, p.Rec1, p.Rec2, p.Rec3,
           p.FhDtoDesde, p.FhDtoHasta
    FROM V_MA_PRECIOS p
    JOIN V_MA_ARTICULOS a ON a.IdArticulo = p.IDARTICULO;

-- Article cost recalculation: the recipes of the articles, their task times and their inputs
-- (a quantity of an input article in a unit of measure). An article may name a task twice.
CREATE TABLE V_MA_INSUMOSTAREAS (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    IdArticulo       VARCHAR(25)   COLLATE NOCASE NOT NULL,
    IdTarea          VARCHAR(4)    COLLATE NOCASE NOT NULL,
    Minutos          FLOAT         NULL,
    Segundos         INT           NULL
);

CREATE TABLE V_MA_INSUMOS (
    ID               INTEGER PRIMARY KEY AUTOINCREMENT,
    IdArticulo       VARCHAR(25)   COLLATE NOCASE NOT NULL,
    IdArticuloInsumo VARCHAR(25)   COLLATE NOCASE NOT NULL,
    IdUnidadInsumo   VARCHAR(4)    COLLATE NOCASE NULL,
    Cantidad         FLOAT         NULL
);

CREATE INDEX IX_INSUMOSTAREAS_ARTICULO ON V_MA_INSUMOSTAREAS (IdArticulo);
CREATE INDEX IX_INSUMOSTAREAS_TAREA ON V_MA_INSUMOSTAREAS (IdTarea);
CREATE INDEX IX_INSUMOS_ARTICULO ON V_MA_INSUMOS (IdArticulo);

-- Plastic-bag quotations: dimensions, quantities, the ten component articles (material,
-- printing, extrusion, others 1 to 7) and the component costs written by the costing.
CREATE TABLE V_MV_COTIZAR (
    IdCotizar          INTEGER PRIMARY KEY AUTOINCREMENT,
    IdArticulo         VARCHAR(25)   COLLATE NOCASE NULL,
    Descripcion        VARCHAR(100)  COLLATE NOCASE NULL,
    Cot_fecha          DATETIME      NULL,
    cot_lista          VARCHAR(4)    COLLATE NOCASE NULL,
    Cot_Ancho          FLOAT         NULL,
    Cot_Largo          FLOAT         NULL,
    Cot_micrones       FLOAT         NULL,
    Cot_Pesoesp        FLOAT         NULL,
    Cot_Bolsas         FLOAT         NULL,
    Cot_Material       VARCHAR(25)   COLLATE NOCASE NULL,
    cot_colorpor       FLOAT         NULL,
    Cot_ColorValorKg   MONEY         NULL,
    Cot_CodImpresion   VARCHAR(25)   COLLATE NOCASE NULL,
    cot_caras          INT           NULL,
    Cot_Extrusion      VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros1         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros2         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros3         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros4         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros5         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros6         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Otros7         VARCHAR(25)   COLLATE NOCASE NULL,
    Cot_Cant5          FLOAT         NULL,
    Cot_Cant6          FLOAT         NULL,
    Cot_Cant7          FLOAT         NULL,
    Cot_PorRecargo     FLOAT         NULL,
    Cot_porutilidad    FLOAT         NULL,
    Cot_CostoExtrusion MONEY         NULL,
    cot_costootros1    MONEY         NULL,
    cot_costootros2    MONEY         NULL,
    cot_costoimp       MONEY         NULL,
    cot_costoimpresion MONEY         NULL,
    cot_CostoOtros5    MONEY         NULL,
    cot_CostoOtros6    MONEY         NULL,
    cot_CostoOtros7    MONEY         NULL
);

-- Master tables: the auxiliary tables of the master-tables program. Codes are right-aligned
-- text of 4; "ts" tables carry FechaHora_Grabacion and FechaHora_Modificacion.
CREATE TABLE V_TA_CATEGORIA (
    IdCategoria            VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdCategoria)
);

CREATE TABLE V_TA_CATEGORIAARTICULO (
    IdCategoria            VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    PRIMARY KEY (IdCategoria)
);

-- Purchase and sale conditions: days to the due date, surcharge, the greatest sales discount
-- and where the condition may be used.
CREATE TABLE V_TA_CPRA_VTA (
    IdCond_Cpra_Vta        VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    CantidadDias           INT          NULL,
    PorcRecargo            FLOAT        NULL,
    DtoMaximo              MONEY        NULL,
    HabilitadoPara         VARCHAR(10)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdCond_Cpra_Vta)
);

-- Due-day ranges of a condition: documents dated up to day Hasta fall due on day Vence of the
-- next month. A condition keeps four rows; an unused range is stored as 0 and 0.
CREATE TABLE V_TA_CPRA_VTADIAS (
    IdCond_Cpra_Vta        VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Hasta                  INT          NULL,
    Vence                  INT          NULL
);

-- Classifications and item groups carry a colour (&H00BBGGRR); item groups may be weighed.
CREATE TABLE TA_CLASIFICACIONES (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    Color                  INT          NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

CREATE TABLE V_TA_RUBROS (
    IdRubro                VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    Color                  INT          NULL,
    Pesable                BIT          NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdRubro)
);

CREATE TABLE V_TA_DESTINO (
    IdDestino              VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdDestino)
);

CREATE TABLE V_TA_MOTIVOSFALLA (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    PRIMARY KEY (Codigo)
);

-- Stock reasons post to a ledger account; purchase reasons say where they may be used.
CREATE TABLE V_TA_MOTIVOSTOCK (
    IdMotivoStock          VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    CuentaContable         VARCHAR(15)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdMotivoStock)
);

CREATE TABLE V_TA_MOTIVOCPRA (
    IdMotivoCpra           VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    HabilitadoPara         VARCHAR(10)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdMotivoCpra)
);

CREATE TABLE V_TA_MOTIVOVTA (
    IdMotivoVta            VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdMotivoVta)
);

-- Account allocation of the purchase and sale motives, one row per VAT condition.
CREATE TABLE V_TA_INPUT_COMPRAS (
    IdMotivoCpra           VARCHAR(4)   COLLATE NOCASE NOT NULL,
    CondIva                VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Repuestos              VARCHAR(25)  COLLATE NOCASE NULL,
    Servicios              VARCHAR(25)  COLLATE NOCASE NULL,
    Otros                  VARCHAR(25)  COLLATE NOCASE NULL,
    PRIMARY KEY (IdMotivoCpra, CondIva)
);

CREATE TABLE V_TA_INPUT_VENTAS (
    IdMotivoVta            VARCHAR(4)   COLLATE NOCASE NOT NULL,
    CondIva                VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Repuestos              VARCHAR(25)  COLLATE NOCASE NULL,
    Servicios              VARCHAR(25)  COLLATE NOCASE NULL,
    Otros                  VARCHAR(25)  COLLATE NOCASE NULL,
    PRIMARY KEY (IdMotivoVta, CondIva)
);

CREATE TABLE V_TA_ORIGEN (
    IdOrigen               VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdOrigen)
);

CREATE TABLE TA_PAISES (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

-- Provinces (also read by the per-province perceptions).
CREATE TABLE TA_ESTADOS (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(200) COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

CREATE TABLE TA_TIPODOCUMENTO (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

CREATE TABLE V_TA_TIPOACEITES (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

CREATE TABLE V_TA_TIPOARTICULO (
    IdTipo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (IdTipo)
);

CREATE TABLE V_TA_RETENCIONES (
    IdRetencion            VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    PRIMARY KEY (IdRetencion)
);

-- Price policies: a percentage per price class, or a formula per class (and for the cost).
CREATE TABLE V_TA_POLITICAPRECIOS (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    Clase1                 FLOAT        NULL,
    Clase2                 FLOAT        NULL,
    Clase3                 FLOAT        NULL,
    Clase4                 FLOAT        NULL,
    Clase5                 FLOAT        NULL,
    Clase6                 FLOAT        NULL,
    Clase7                 FLOAT        NULL,
    Clase8                 FLOAT        NULL,
    FCosto                 VARCHAR(255) COLLATE NOCASE NULL,
    FClase1                VARCHAR(255) COLLATE NOCASE NULL,
    FClase2                VARCHAR(255) COLLATE NOCASE NULL,
    FClase3                VARCHAR(255) COLLATE NOCASE NULL,
    FClase4                VARCHAR(255) COLLATE NOCASE NULL,
    FClase5                VARCHAR(255) COLLATE NOCASE NULL,
    FClase6                VARCHAR(255) COLLATE NOCASE NULL,
    FClase7                VARCHAR(255) COLLATE NOCASE NULL,
    FClase8                VARCHAR(255) COLLATE NOCASE NULL,
    PRIMARY KEY (Codigo)
);

-- Typical texts, kept as rich text that other programs read.
CREATE TABLE TA_TIPICOS (
    Codigo                 VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    Campo                  TEXT         COLLATE NOCASE NULL,
    FechaHora_Grabacion    DATETIME     NULL,
    FechaHora_Modificacion DATETIME     NULL,
    PRIMARY KEY (Codigo)
);

-- Freight tariffs: an amount per kilogram (Tipo "K") or per cubic metre ("M").
CREATE TABLE V_TA_TARIFAFLETE (
    IdTarifaFlete          VARCHAR(4)   COLLATE NOCASE NOT NULL,
    Descripcion            VARCHAR(30)  COLLATE NOCASE NULL,
    Importe                MONEY        NULL,
    Tipo                   VARCHAR(1)   COLLATE NOCASE NULL,
    PRIMARY KEY (IdTarifaFlete)
);

-- The tables that existed before gain the columns the master-tables form edits.
ALTER TABLE TA_CONDIVA ADD FechaHora_Grabacion    DATETIME NULL;
ALTER TABLE TA_CONDIVA ADD FechaHora_Modificacion DATETIME NULL;
ALTER TABLE TA_MONEDAS ADD FechaHora_Grabacion    DATETIME NULL;
ALTER TABLE TA_MONEDAS ADD FechaHora_Modificacion DATETIME NULL;
ALTER TABLE V_TA_UNIDAD ADD FechaHora_Grabacion    DATETIME NULL;
ALTER TABLE V_TA_UNIDAD ADD FechaHora_Modificacion DATETIME NULL;

-- Depots: the form's unit of measure and destination company of stock transfers.
ALTER TABLE V_TA_DEPOSITO ADD Unidad  VARCHAR(4)  COLLATE NOCASE NULL;
ALTER TABLE V_TA_DEPOSITO ADD Empresa VARCHAR(50) COLLATE NOCASE NULL;

DROP VIEW SS_V_TA_DEPOSITO;
CREATE VIEW SS_V_TA_DEPOSITO AS
    SELECT * FROM V_TA_DEPOSITO WHERE Confidencial = 0;

-- Perceptions: the VAT conditions a perception leaves out.
ALTER TABLE V_Ta_Percepcion ADD CIVA_Excluir1 VARCHAR(4) COLLATE NOCASE NULL;
ALTER TABLE V_Ta_Percepcion ADD CIVA_Excluir2 VARCHAR(4) COLLATE NOCASE NULL;
ALTER TABLE V_Ta_Percepcion ADD CIVA_Excluir3 VARCHAR(4) COLLATE NOCASE NULL;

-- Business units: the differences depot and reason, and the electronic-invoicing data.
ALTER TABLE V_TA_UnidadNegocio ADD IdDepositoDif         VARCHAR(4)   COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD MotivoParaDiferencias VARCHAR(4)   COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD PDV                   VARCHAR(4)   COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD CUIT                  VARCHAR(13)  COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD Razon_Social          VARCHAR(50)  COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD Ruta_Crt              VARCHAR(250) COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD Ruta_Key              VARCHAR(250) COLLATE NOCASE NULL;
ALTER TABLE V_TA_UnidadNegocio ADD Ruta_Reporte          VARCHAR(250) COLLATE NOCASE NULL;

-- Work rows of the master-tables reports, one set per workstation key.
CREATE TABLE AUX_ESTADISTICACTA (
    Usuario                VARCHAR(50)  COLLATE NOCASE NULL,
    Nombre                 VARCHAR(25)  COLLATE NOCASE NULL,
    Grupo                  VARCHAR(100) COLLATE NOCASE NULL
);
CREATE INDEX IX_AUX_ESTADISTICACTA ON AUX_ESTADISTICACTA (Usuario);

-- Card payments: the instalment plan of a card account, one row per step (a number of
-- instalments and its surcharge in percent).
CREATE TABLE TA_MONEDAS_BILLETE (
    CUENTA           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Denominacion     INT           NOT NULL,
    Recargo          MONEY         NULL,
    PRIMARY KEY (CUENTA, DENOMINACION)
);

-- Freight-tariff cost recalculation: the article's insurance percentage, volume, weight and
-- first three supplier discounts, the user who wrote its cost and the mark of writes made by a
-- program; the same discounts and mark on the price-list rows; the suppliers' additional data
-- and the price history.
ALTER TABLE V_MA_ARTICULOS ADD PorcSeguro   FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD M3           FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Kilos        FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto1         FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto2         FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Dto3         FLOAT       NULL;
ALTER TABLE V_MA_ARTICULOS ADD Usuario      VARCHAR(50) COLLATE NOCASE NULL;
ALTER TABLE V_MA_ARTICULOS ADD DesdeTrigger BIT         NULL;
CREATE INDEX IX_V_MA_ARTICULOS_TARIFAFLETE ON V_MA_ARTICULOS (IdTarifaFlete);

ALTER TABLE V_MA_PRECIOS ADD Dto1            FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto2            FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD Dto3            FLOAT      NULL;
ALTER TABLE V_MA_PRECIOS ADD DesdeTrigger    BIT        NULL;
ALTER TABLE V_MA_PRECIOS ADD PoliticaPrecios VARCHAR(4) COLLATE NOCASE NULL;
CREATE INDEX IX_V_MA_PRECIOS_ARTICULO ON V_MA_PRECIOS (IDARTICULO);

CREATE TABLE MA_CUENTASADIC (
    Codigo                 VARCHAR(25)  COLLATE NOCASE NOT NULL,
    Dto1                   FLOAT        NULL,
    Dto2                   FLOAT        NULL,
    Dto3                   FLOAT        NULL,
    PRIMARY KEY (Codigo)
);
-- The account holder's VAT condition (a TA_CONDIVA code).
ALTER TABLE MA_CUENTASADIC ADD IVA VARCHAR(4) COLLATE NOCASE NULL;

CREATE TABLE V_MV_PRECIOSHIS (
    ID                     INTEGER PRIMARY KEY AUTOINCREMENT,
    FechaHora              DATETIME     NULL,
    IdArticulo             VARCHAR(25)  COLLATE NOCASE NULL,
    IdUnidad               VARCHAR(4)   COLLATE NOCASE NULL,
    Costo                  MONEY        NULL,
    Usuario                VARCHAR(50)  COLLATE NOCASE NULL,
    Observaciones          VARCHAR(100) COLLATE NOCASE NULL
);
CREATE INDEX IX_V_MV_PRECIOSHIS_ARTICULO ON V_MV_PRECIOSHIS (IdArticulo);

-- Branches of an account (the distribution centre's ones name the business units' companies).
CREATE TABLE MA_CUENTASSUC (
    Codigo           VARCHAR(25)   COLLATE NOCASE NOT NULL,
    Sucursal         INT           NOT NULL,
    Razon_Social     VARCHAR(50)   COLLATE NOCASE NULL,
    PRIMARY KEY (Codigo, Sucursal)
);
